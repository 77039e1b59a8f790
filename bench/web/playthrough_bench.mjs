// The moments between play on the phone page: the time between frames (requestAnimationFrame)
// and the WebAssembly heap over a play-through menu -> stage 1 -> game over -> continue -> menu
// -> MY SEA -> menu, played by taps. The page is served from this machine and opened in Debian's
// Chromium, headless, as an 844 × 390 phone at pixel ratio 2, a fresh browser context each run.
//
//   node bench/web/playthrough_bench.mjs [SITE] [RUNS] [cold|kept]    (default build-web/site, 3 runs, cold)
//
// "kept" plays the play-through once in the run's context first (not counted), waits until the
// pictures it drew are kept (IndexedDB), then opens the page again and plays the counted one.
//
// Each run is a first visit (the menu's and the stage's tutorials are tapped through). Nobody
// steers the fish: the run ends when the sea ends it (a bigger creature, or hunger), which the
// game's "GameOver_Panel" line says. Then the interstitial is closed once it can be, the
// continue's advert is watched to its end (its own lines say when it opens and closes), and the
// pause's MENU, MY SEA and its MENU are tapped. The taps go where the controls are at 844 × 390
// (CSS pixels, as the game lays them out at that size; the desktop's playthrough_bench prints
// where it pressed them at --size 844x390).
//
// A recorder of the page's own (added before the page's scripts run) notes performance.now() at
// every animation frame and the heap's size (Module.HEAPU8: a WebAssembly memory never shrinks,
// so its size is its high-water mark); the bench marks where each moment begins. It prints, for
// each moment, the longest time between two frames and the heap at its end, and then, for each
// line, the range over the runs.
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone, openPage, press, screenshot, tap, waitForConsole, waitInPage } from "../../tests/web/lib/browser.mjs";
import { serveSite } from "../../tests/web/lib/server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../../build-web/site"));
const runs = Number(process.argv[3] || 3);
const mode = process.argv[4] || "cold";
if (mode !== "cold" && mode !== "kept") throw new Error("the mode is cold or kept, not " + mode);
const MiB = 1024 * 1024;

// The controls' middles on the 844 × 390 page, CSS pixels.
const AT = {
  tutorialNext: { x: 584, y: 327 }, // ttNextButton
  play: { x: 681, y: 362 }, // playBtn
  stageTutorialClose: { x: 422, y: 297 }, // tutorialCloseButton
  advertClose: { x: 622, y: 81 }, // adCloseButton
  continueAdvert: { x: 646, y: 188 }, // continueAdButton, the game-over panel on the right
  continueAdvertLeft: { x: 844 - 646, y: 188 }, // the panel on the left, away from a catch on the right
  pause: { x: 813, y: 30 }, // pauseButton
  pauseMenu: { x: 422, y: 276 }, // pauseMenuButton
  mySea: { x: 779, y: 79 }, // mySeaButton
  back: { x: 779, y: 27 }, // the aquarium's backButton
};
const MENU_TUTORIAL_PAGES = 5;
const REWARDED_SECONDS = 10; // AdNetwork::kRewardedSeconds
const INTERSTITIAL_SECONDS = 5; // AdNetwork::kInterstitialSeconds

// Added to every page before its own scripts: notes each animation frame's time and the heap.
function recorder() {
  const r = { frames: [], heap: [], marks: [] };
  window.fishboneBench = r;
  const step = (t) => {
    r.frames.push(t);
    const m = window.Module;
    r.heap.push(m && m.HEAPU8 ? m.HEAPU8.length : 0);
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
}

// FISHBONE_BENCH_SHOTS=DIR: a screenshot as each moment begins, to see that the taps went where
// they should (they take their own time, so the figures of such a run don't count).
const shots = process.env.FISHBONE_BENCH_SHOTS;
let shot = 0;

/** Stops the bench, with a screenshot of where it stood and the page's last lines. */
async function fail(page, why) {
  const file = path.join(tmpdir(), "playthrough-bench-stopped.png");
  await screenshot(page, file);
  throw new Error(`${why} (the screen: ${file}; the page's last lines:\n  ${page.lines.slice(-12).join("\n  ")})`);
}

async function mark(page, name) {
  if (shots) await screenshot(page, path.join(shots, `${String(++shot).padStart(2, "0")} ${name.replace(/[^A-Za-z0-9]+/g, "-")}.png`));
  await page.evaluate((n) => window.fishboneBench.marks.push({ name: n, at: performance.now() }), name);
}

/** Opens the page, taps TAP TO PLAY and plays the play-through, marking each moment. */
async function playThrough(page, url) {
  await page.goto(url);
  await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
  await mark(page, "menu start");
  await tap(page, 400, 200);
  await waitInPage(page, () => window.fishbonePage.firstFrameAt > 0, undefined, 60000);
  await page.waitForTimeout(1500);
  await mark(page, "menu");
  for (let i = 0; i < MENU_TUTORIAL_PAGES; ++i) {
    await press(page, AT.tutorialNext.x, AT.tutorialNext.y);
    await page.waitForTimeout(600);
  }
  await page.waitForTimeout(1000);
  await mark(page, "PLAY -> stage 1");
  await press(page, AT.play.x, AT.play.y);
  await page.waitForTimeout(3500);
  await mark(page, "the stage's tutorial closed");
  await press(page, AT.stageTutorialClose.x, AT.stageTutorialClose.y);
  await page.waitForTimeout(1000);
  await mark(page, "stage 1: play");
  const lines = page.lines.length;
  await waitForConsole(page, /GameOver_Panel/, 180000);
  if (page.lines.slice(0, lines).some((l) => /GameOver_Panel/.test(l))) throw new Error("a game over before play");
  await mark(page, "game over: the interstitial");
  // The interstitial comes after the catch's beat and can be closed after its countdown; the page
  // says nothing of it, so its close is tapped, then CONTINUE, until the continue's advert opens.
  await page.waitForTimeout((INTERSTITIAL_SECONDS + 3) * 1000);
  const before = page.lines.length;
  const opened = () => page.lines.slice(before).some((l) => /Rewarded ad full screen content opened/.test(l));
  for (let attempt = 0; attempt < 20 && !opened(); ++attempt) {
    await press(page, AT.advertClose.x, AT.advertClose.y);
    await page.waitForTimeout(1000);
    if (attempt === 0) await mark(page, "the rewarded advert");
    // The game-over panel stands on the side away from the catch.
    const at = attempt % 2 === 0 ? AT.continueAdvert : AT.continueAdvertLeft;
    await press(page, at.x, at.y);
    for (let i = 0; i < 15 && !opened(); ++i) await page.waitForTimeout(100);
  }
  if (!opened()) await fail(page, "the continue's advert didn't open");
  await page.waitForTimeout((REWARDED_SECONDS + 0.5) * 1000);
  await mark(page, "play after the continue");
  await press(page, AT.advertClose.x, AT.advertClose.y);
  await waitForConsole(page, /Rewarded ad full screen content closed/, 5000);
  await page.waitForTimeout(4000);
  await press(page, AT.pause.x, AT.pause.y);
  await page.waitForTimeout(1000);
  await mark(page, "stage 1 -> menu");
  await press(page, AT.pauseMenu.x, AT.pauseMenu.y);
  await page.waitForTimeout(3500);
  await mark(page, "menu -> MY SEA");
  await press(page, AT.mySea.x, AT.mySea.y);
  await page.waitForTimeout(4000);
  await mark(page, "MY SEA -> menu");
  await press(page, AT.back.x, AT.back.y);
  await page.waitForTimeout(3500);
  await mark(page, "end");
  if (page.errors.length) throw new Error("the page failed: " + page.errors.join("; "));
  return page.evaluate(() => ({ ...window.fishboneBench, firstFrameAt: window.fishbonePage.firstFrameAt }));
}

/** The report's lines: each moment's longest frame gap and the heap at its end. */
function report(r) {
  const out = [];
  const gapsFrom = (from, to) => {
    let longest = 0;
    for (let i = 1; i < r.frames.length; ++i)
      if (r.frames[i] > from && r.frames[i] <= to) longest = Math.max(longest, r.frames[i] - r.frames[i - 1]);
    return longest;
  };
  const heapAt = (to) => {
    let bytes = 0;
    for (let i = 0; i < r.frames.length && r.frames[i] <= to; ++i) bytes = r.heap[i];
    return bytes;
  };
  for (let i = 0; i + 1 < r.marks.length; ++i) {
    const m = r.marks[i], next = r.marks[i + 1];
    out.push({ key: "gap     " + m.name, value: gapsFrom(m.at, next.at), unit: "ms" });
  }
  // The frames after the game's first (its first came at the end of the longest gap of all, from
  // the tap), and the second after the tap on PLAY.
  const start = r.firstFrameAt;
  let after = 0;
  for (let i = 1; i < r.frames.length; ++i)
    if (r.frames[i - 1] >= start && r.frames[i] <= start + 1500) after = Math.max(after, r.frames[i] - r.frames[i - 1]);
  out.push({ key: "gap     menu start: 1.5 s after the first frame", value: after, unit: "ms" });
  const first = r.marks.find((m) => m.name === "PLAY -> stage 1");
  if (first) out.push({ key: "gap     PLAY: the second after the tap", value: gapsFrom(first.at, first.at + 1000), unit: "ms" });
  const end = r.marks[r.marks.length - 1].at;
  out.push({ key: "gap     the whole play-through", value: gapsFrom(r.marks[0].at, end), unit: "ms" });
  for (let i = 1; i < r.marks.length; ++i)
    out.push({ key: "heap    " + r.marks[i - 1].name, value: heapAt(r.marks[i].at) / MiB, unit: "MiB" });
  return out;
}

const server = await serveSite(site);
const all = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const phone = await launchPhone({ width: 844, height: 390, scale: 2 });
    try {
      await phone.context.addInitScript(recorder);
      let page = await openPage(phone.context);
      if (mode === "kept") {
        await playThrough(page, server.url + "index.html");
        await waitInPage(page, () => {
          const c = window.fishbonePage.pictures;
          return c && c.handed > 0 && c.written + c.failed === c.handed;
        }, undefined, 60000);
        await page.close();
        page = await openPage(phone.context);
      }
      const lines = report(await playThrough(page, server.url + "index.html"));
      console.log(`--- run ${run} (${mode})`);
      for (const l of lines) console.log(`${l.key.padEnd(52)} ${l.value.toFixed(1).padStart(7)} ${l.unit}`);
      all.push(lines);
    } finally {
      await phone.close();
    }
  }
} finally {
  await server.close();
}
console.log(`--- over ${all.length} runs (${mode}): min-max`);
for (let i = 0; i < all[0].length; ++i) {
  const values = all.map((lines) => lines[i].value);
  const l = all[0][i];
  console.log(`${l.key.padEnd(52)} ${Math.min(...values).toFixed(1).padStart(7)} - ${Math.max(...values).toFixed(1).padStart(7)} ${l.unit}`);
}
