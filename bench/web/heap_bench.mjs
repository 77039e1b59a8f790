// The phone page's memory: the size of the game's WebAssembly heap after the menu has run for a
// while. The heap only ever grows (a WebAssembly memory never gives pages back), so its size is
// its high-water mark: everything the game held at its busiest, its freed gaps included.
//
//   node bench/web/heap_bench.mjs [SITE] [RUNS] [SECONDS]    (default build-web/site, 3 runs, 6 s)
//
// Each run: a fresh browser context (Debian's Chromium, headless, an 844 × 390 phone at pixel
// ratio 2), the tap on "TAP TO PLAY", the menu's first frame, then SECONDS of the menu (its
// pictures drawn a few at a time after the first frame, the sounds made one a frame).
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone, openPage, tap, waitInPage } from "../../tests/web/lib/browser.mjs";
import { serveSite } from "../../tests/web/lib/server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../../build-web/site"));
const runs = Number(process.argv[3] || 3);
const seconds = Number(process.argv[4] || 6);
const MiB = 1024 * 1024;

const server = await serveSite(site);
const sizes = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const phone = await launchPhone({ width: 844, height: 390, scale: 2 });
    try {
      const page = await openPage(phone.context);
      await page.goto(server.url + "index.html");
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      await tap(page, 400, 200);
      await waitInPage(page, () => window.fishbonePage.firstFrameAt > 0, undefined, 60000);
      const atFirst = await page.evaluate(() => Module.HEAPU8.length);
      await page.waitForTimeout(seconds * 1000);
      const bytes = await page.evaluate(() => Module.HEAPU8.length);
      sizes.push(bytes);
      console.log(`run ${run}: ${(atFirst / MiB).toFixed(1)} MiB at the first frame, ${(bytes / MiB).toFixed(1)} MiB after ${seconds} s of the menu`);
    } finally {
      await phone.close();
    }
  }
} finally {
  await server.close();
}
sizes.sort((a, b) => a - b);
const median = sizes[Math.floor(sizes.length / 2)];
console.log(`median of ${sizes.length}: ${(median / MiB).toFixed(1)} MiB (${median} bytes; min ${sizes[0]}, max ${sizes[sizes.length - 1]})`);
