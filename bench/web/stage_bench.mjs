// The stage benchmark (bench/stage_bench.cpp) in the browser: the same program, built with
// emscripten at the page's Release flags (scripts/build-web-bench.sh), run in Debian's Chromium
// (headless, through playwright-core) with the same arguments, so its figures sit beside the
// desktop's `build-release/bench/stage_bench MINUTES crowd`.
//
//   node bench/web/stage_bench.mjs [MINUTES] [crowd] [--site DIR] [--coarse]
//                                   (default 60 minutes, the site in build-web/bench-site)
//
// The page is served from this machine cross-origin isolated (the COOP and COEP headers), where
// Chromium's performance.now() — what std::chrono::steady_clock reads in the browser — steps by
// a few microseconds; --coarse serves it without them, where the clock steps by 0.1 ms and the
// median of a frame under a millisecond is rounded by that much. The program's lines are printed
// as they come, after one line on the browser and its clock; exits non-zero when the page fails.
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone, openPage, waitInPage } from "../../tests/web/lib/browser.mjs";
import { serveSite } from "../../tests/web/lib/server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = [];
let site = path.join(here, "../../build-web/bench-site");
let coarse = false;
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg === "--site") site = process.argv[++i];
  else if (arg === "--coarse") coarse = true;
  else args.push(arg);
}
site = path.resolve(site);
if (!existsSync(path.join(site, "stage_bench.html")) || !existsSync(path.join(site, "stage_bench.wasm"))) {
  console.error(`stage_bench: no stage_bench.html and .wasm in ${site} (scripts/build-web-bench.sh builds them)`);
  process.exit(2);
}
const minutes = Math.max(1, Number.parseInt(args[0] ?? "60", 10) || 1);
// Generous: a minute of waiting for each minute of game time (the crowd took under one second a
// minute of game time here over 20 minutes).
const timeout = 60000 + minutes * 60000;

const isolation = { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" };
const server = await serveSite(site, { headers: coarse ? {} : isolation });
const phone = await launchPhone();
let failed = false;
try {
  const page = await openPage(phone.context);
  page.on("console", (message) => console.log(message.text()));
  page.on("pageerror", (error) => {
    failed = true;
    console.error("stage_bench: the page failed: " + error);
  });
  await page.goto(server.url + "stage_bench.html");
  await waitInPage(page, () => window.stageBench.ready, undefined, 60000);
  const about = await page.evaluate(() => ({
    agent: navigator.userAgent,
    isolated: window.stageBench.crossOriginIsolated,
    step: window.stageBench.timerStep(),
  }));
  const browser = /(?:Headless)?Chrome\/[\d.]+/.exec(about.agent)?.[0] ?? about.agent;
  console.log(
    `browser: ${browser}, ${about.isolated ? "cross-origin isolated" : "not cross-origin isolated"}, ` +
      `performance.now() steps by ${(about.step * 1000).toFixed(1)} µs`,
  );
  await page.evaluate((list) => window.stageBench.start(list), args);
  await waitInPage(page, () => window.stageBench.done, undefined, timeout);
  const exitCode = await page.evaluate(() => window.stageBench.exitCode);
  if (exitCode !== 0) {
    failed = true;
    console.error(`stage_bench: the program ended with ${exitCode}`);
  }
} catch (error) {
  failed = true;
  console.error("stage_bench: " + (error && error.message ? error.message : error));
} finally {
  await phone.close();
  await server.close();
}
process.exitCode = failed ? 1 : 0;
