// How long the phone page takes from the tap on "TAP TO PLAY" to the game's first screen: the
// page served from this machine, opened in Debian's Chromium as an 844 × 390 phone at pixel
// ratio 2, a fresh browser context each run (nothing cached).
//
//   node bench/web/start_bench.mjs [SITE] [RUNS] [cold|cached] [THROTTLE]
//       (default build-web/site, 5 runs, cold, the CPU at full speed)
//
// THROTTLE slows the page's CPU that many times over (Chromium's Emulation.setCPUThrottlingRate;
// 4 is its "mid-tier mobile"). The tap comes once the page says TAP TO PLAY and, on a page that
// reports it, once the game's first screen has its pictures drawn (fishbonePage.picturesReady);
// each run also prints how long after the game's main that was.
//
// "cached" times the second visit: each run first plays the page once in its fresh context, waits
// until the pictures it drew are kept (IndexedDB), then opens the page again and times that start.
//
// It prints each run's time from the tap to the end of the game's first frame, by the page's own
// clock (performance.now() in the tap's handler and after the first frame), and the median;
// then it checks that a screenshot shows the game. (Timing by screenshots instead would add
// their own time: at pixel ratio 2 one takes 0.4 to 1 s here.)
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone, openPage, screenshot, tap, waitInPage } from "../../tests/web/lib/browser.mjs";
import { serveSite } from "../../tests/web/lib/server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../../build-web/site"));
const runs = Number(process.argv[3] || 5);
const mode = process.argv[4] || "cold";
if (mode !== "cold" && mode !== "cached") throw new Error("the mode is cold or cached, not " + mode);
const throttle = Number(process.argv[5] || 1);
if (!(throttle >= 1)) throw new Error("the CPU throttling is a rate of 1 or more, not " + process.argv[5]);

/** Opens the page, taps, and returns the milliseconds from the tap to the first frame. */
async function startOnce(page) {
  if (throttle > 1) {
    // The session the taps go through (tests/web/lib/browser.mjs keeps it on the page).
    if (!page.cdpSession) page.cdpSession = await page.context().newCDPSession(page);
    await page.cdpSession.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  }
  await page.goto(server.url + "index.html");
  await waitInPage(page, () => window.fishbonePage.state === "ready" && window.fishbonePage.picturesReady !== false,
                   undefined, 120000);
  const drawn = await page.evaluate(() =>
    window.fishbonePage.mainAt > 0 ? Math.round(performance.now() - window.fishbonePage.mainAt) : null);
  await tap(page, 400, 200);
  await waitInPage(page, () => window.fishbonePage.firstFrameAt > 0, undefined, 120000);
  const ms = Math.round(await page.evaluate(() => window.fishbonePage.firstFrameAt - window.fishbonePage.tappedAt));
  return { ms, drawn };
}

/** Whether a screenshot shows more than one colour on a coarse grid. */
function showsSomething(shot) {
  const seen = new Set();
  for (let y = 0; y < 16; ++y)
    for (let x = 0; x < 16; ++x) {
      const p = shot.pixel(Math.floor(((x + 0.5) * shot.width) / 16), Math.floor(((y + 0.5) * shot.height) / 16));
      seen.add(p.join(","));
    }
  return seen.size > 1;
}

const server = await serveSite(site);
const times = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const phone = await launchPhone({ width: 844, height: 390, scale: 2 });
    try {
      const page = await openPage(phone.context);
      let { ms, drawn } = await startOnce(page);
      let note = drawn === null ? "" : ` (pictures ready ${drawn} ms after main)`;
      if (mode === "cached") {
        // Some seconds of the menu (its pictures drawn ahead), then until every one is kept.
        await page.waitForTimeout(4000);
        await waitInPage(page, () => {
          const c = window.fishbonePage.pictures;
          return c.handed > 0 && c.written + c.failed === c.handed;
        }, undefined, 60000);
        ({ ms, drawn } = await startOnce(page));
        const c = await page.evaluate(() => window.fishbonePage.pictures);
        note = ` (${c.read} pictures kept, ${c.given} of them used, ${c.handed} drawn` +
          (drawn === null ? ")" : `; ready ${drawn} ms after main)`);
      }
      if (!showsSomething(await screenshot(page))) throw new Error("the first frame came, but the screen is one colour");
      times.push(ms);
      console.log(`run ${run}: ${ms} ms from the tap to the first frame${note}`);
    } finally {
      await phone.close();
    }
  }
} finally {
  await server.close();
}
times.sort((a, b) => a - b);
console.log(`${mode}, CPU ${throttle === 1 ? "at full speed" : "throttled " + throttle + "x"}: ` +
  `median of ${times.length}: ${times[Math.floor(times.length / 2)]} ms (min ${times[0]}, max ${times[times.length - 1]})`);
