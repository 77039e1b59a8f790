// Headless Chromium for the browser tests: Debian's chromium found on PATH (or $CHROMIUM),
// driven by playwright-core, which never downloads a browser of its own. Pages are phones in
// landscape with touch; taps and drags go through the browser's own touch input (CDP
// Input.dispatchTouchEvent), and screenshots come back as pixels.
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { decodePng } from "./png.mjs";

/** The chromium executable: $CHROMIUM, else the first chromium on PATH. */
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH (tests/web/run.sh installs Debian's package)");
}

/**
 * Starts headless Chromium with a fresh profile folder, removed again by close().
 * Returns { context, close() }: one browser context; every page in it shares the storage,
 * as tabs of one phone's browser do.
 */
export async function launchPhone({ width = 844, height = 390, scale = 2 } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), "fishbone-chromium-"));
  const args = [
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport: { width, height },
    deviceScaleFactor: scale,
    hasTouch: true,
    isMobile: true,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** A new tab that records its console lines and uncaught errors (page.lines, page.errors). */
export async function openPage(context, url) {
  const page = await context.newPage();
  page.lines = [];
  page.errors = [];
  page.on("console", (message) => page.lines.push(message.text()));
  page.on("pageerror", (error) => page.errors.push(String(error)));
  if (url) await page.goto(url);
  return page;
}

/** Resolves with the first console line of the page matching pattern, past or coming. */
export async function waitForConsole(page, pattern, timeout = 20000) {
  const seen = page.lines.find((line) => pattern.test(line));
  if (seen !== undefined) return seen;
  const message = await page.waitForEvent("console", { predicate: (m) => pattern.test(m.text()), timeout });
  return message.text();
}

/** Resolves once predicate(arg) is truthy in the page; returns its value. */
export async function waitInPage(page, predicate, arg, timeout = 20000) {
  const handle = await page.waitForFunction(predicate, arg, { timeout, polling: "raf" });
  return handle.jsonValue();
}

async function cdp(page) {
  if (!page.cdpSession) page.cdpSession = await page.context().newCDPSession(page);
  return page.cdpSession;
}

/** A one-finger tap at (x, y) in CSS pixels of the page. */
export async function tap(page, x, y) {
  const session = await cdp(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

/**
 * A one-finger press at (x, y) in CSS pixels held while the page draws `frames` frames, so a
 * game that reads its input once a frame sees the finger down in one frame and up in a later one.
 */
export async function press(page, x, y, frames = 3) {
  const session = await cdp(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await page.evaluate(
    (n) => new Promise((resolve) => {
      const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }),
    frames,
  );
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

/** A one-finger drag from one point to another in steps moves, CSS pixels. */
export async function drag(page, from, to, steps = 10) {
  const session = await cdp(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: from.x, y: from.y, id: 1 }] });
  for (let i = 1; i <= steps; ++i) {
    const x = from.x + ((to.x - from.x) * i) / steps;
    const y = from.y + ((to.y - from.y) * i) / steps;
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y, id: 1 }] });
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

/**
 * The page as the player sees it, in device pixels: { width, height, scale, pixel(x, y) },
 * where pixel takes CSS pixel coordinates.
 */
export async function screenshot(page, file) {
  const png = await page.screenshot(file ? { path: file } : {});
  const image = decodePng(png);
  const viewport = page.viewportSize();
  const scale = image.width / viewport.width;
  return {
    width: viewport.width,
    height: viewport.height,
    scale,
    pixel: (x, y) => image.pixel(x * scale, y * scale),
  };
}

/** Whether two [r, g, b] colours are within tolerance on every channel. */
export function near(colour, expected, tolerance = 24) {
  return expected.every((value, i) => Math.abs(colour[i] - value) <= tolerance);
}
