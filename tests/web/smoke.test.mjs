// The browser toolchain and the game's page, end to end, with the smoke program standing in
// for the game (web/smoke): under node for what needs no page, then in headless Chromium as a
// phone in landscape. tests/web/run.sh builds the site first.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { serveSite } from "./lib/server.mjs";
import { drag, launchPhone, near, openPage, screenshot, tap, waitInPage } from "./lib/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.FISHBONE_SMOKE_SITE || path.join(root, "build-web/smoke-site");
const shots = process.env.FISHBONE_WEB_SHOTS || path.join(root, "build-web/test-shots");

const BACKGROUND = [10, 30, 80];
const TRIANGLE = [255, 140, 0];
const STORE = "fishbone.smoke";

if (!existsSync(path.join(site, "fishbone.wasm"))) {
  throw new Error(`no smoke site in ${site}: run tests/web/run.sh, which builds it`);
}

describe("under node", () => {
  test("the store, Box2D and caught C++ exceptions work without a page", async () => {
    const { stdout } = await promisify(execFile)(
      process.execPath,
      ["--no-experimental-fetch", path.join(here, "node-smoke.cjs"), path.join(site, "fishbone.js")],
      { timeout: 60000 },
    );
    const lines = stdout.split("\n");
    const line = (prefix) => lines.find((l) => l.startsWith(prefix)) || "";
    assert.equal(line("smoke: store launches="), "smoke: store launches=1 persistent=1");
    assert.match(line("smoke: store commit refused"), /^smoke: store commit refused \(storage full\): .*QuotaExceededError/);
    assert.equal(line("smoke: store pending after retry="), "smoke: store pending after retry=0");
    const physics = /start=([-\d.]+) end=([-\d.]+) awake=0/.exec(line("smoke: physics"));
    assert.ok(physics, "physics line: " + line("smoke: physics"));
    assert.equal(Number(physics[1]), 4);
    // The box (half height 0.5) comes to rest on the ground, whose top is at 0.
    assert.ok(Math.abs(Number(physics[2]) - 0.5) < 0.05, "box rests at " + physics[2]);
    assert.equal(line("smoke: video"), "smoke: video skipped (no page)");
    const storage = JSON.parse(line("storage: ").slice("storage: ".length));
    assert.equal(storage[STORE], "fishbone-progress 1\nlaunches=1\nrefused=1\n");
  });
});

describe("in the browser", () => {
  let server;
  let phone;

  before(async () => {
    server = await serveSite(site);
    phone = await launchPhone();
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  /** Loads the page (with query), waits for "TAP TO PLAY", taps it, waits for three frames. */
  async function play(page, query = "") {
    await page.goto(server.url + query);
    await waitInPage(page, () => window.fishbonePage && window.fishbonePage.state === "ready");
    await tap(page, 200, 200);
    await waitInPage(page, () => window.fishbonePage.state === "playing");
    return waitInPage(page, () => window.fishboneSmoke && window.fishboneSmoke.frames >= 3 && window.fishboneSmoke);
  }

  async function clearStorage(page) {
    await page.goto(server.url + "index.html?blank");
    await page.evaluate(() => localStorage.clear());
  }

  for (const renderer of ["opengles2", "software"]) {
    test(`SDL_RenderGeometry draws the triangle over the whole screen (${renderer})`, async () => {
      const page = await openPage(phone.context);
      await clearStorage(page);
      const smoke = await play(page, `?renderer=${renderer}`);
      assert.equal(smoke.renderer, renderer);
      // GLES2 draws at the device's pixel ratio (2 here); SDL's software renderer draws into a
      // framebuffer of the window's size in CSS pixels, which the browser scales up.
      const viewport = page.viewportSize();
      const ratio = renderer === "opengles2" ? 2 : 1;
      assert.equal(smoke.outputWidth, viewport.width * ratio);
      assert.equal(smoke.outputHeight, viewport.height * ratio);
      const shot = await screenshot(page, path.join(shots, `smoke-${renderer}.png`));
      const at = (fx, fy) => shot.pixel(fx * shot.width, fy * shot.height);
      for (const [fx, fy] of [[0.5, 0.6], [0.35, 0.7], [0.65, 0.7], [0.5, 0.3]]) {
        assert.ok(near(at(fx, fy), TRIANGLE), `triangle at ${fx},${fy}: ${at(fx, fy)}`);
      }
      for (const [fx, fy] of [[0.05, 0.05], [0.95, 0.95], [0.25, 0.3], [0.75, 0.3], [0.5, 0.9]]) {
        assert.ok(near(at(fx, fy), BACKGROUND), `background at ${fx},${fy}: ${at(fx, fy)}`);
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test("the stored progress survives a reload, and a damaged one is kept aside", async () => {
    const page = await openPage(phone.context);
    await clearStorage(page);
    let smoke = await play(page);
    assert.equal(smoke.launches, 1);
    assert.equal(smoke.persistent, 1);
    assert.equal(smoke.storeWarning, "");
    smoke = await play(page);
    assert.equal(smoke.launches, 2, "the count from the first load was kept");
    assert.equal(await page.evaluate((name) => localStorage.getItem(name), STORE), "fishbone-progress 1\nlaunches=2\n");

    await page.evaluate((name) => localStorage.setItem(name, "launches: lots \u{1F41F}"), STORE);
    smoke = await play(page);
    assert.equal(smoke.launches, 1, "a new save was started");
    assert.match(smoke.storeWarning, /kept aside as "fishbone\.smoke\.damaged-\d{8}-\d{6}"/);
    const kept = await page.evaluate((name) => {
      const found = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith(name + ".damaged-")) found[key] = localStorage.getItem(key);
      }
      return found;
    }, STORE);
    assert.deepEqual(Object.values(kept), ["launches: lots \u{1F41F}"], "the damaged text, unchanged");
    assert.ok(page.lines.some((l) => l.includes("store warning: The saved progress in this browser could not be read")));
    await page.close();
  });

  test("the loading bar follows the download of the .wasm", async () => {
    const page = await openPage(phone.context);
    const hold = server.holdHalfway("/fishbone.wasm");
    await page.goto(server.url);
    await hold.halfway;
    const halfway = await waitInPage(page, () => {
      const p = window.fishbonePage.progress;
      return p > 0.3 && p < 0.7 && {
        progress: p,
        text: document.getElementById("loading-text").textContent,
        width: document.getElementById("loading-fill").style.width,
        play: !document.getElementById("play").hidden,
      };
    });
    assert.match(halfway.text, /Loading… [\d.]+ MB of [\d.]+ MB/);
    assert.match(halfway.width, /^[3-6]\d(\.\d)?%$/);
    assert.equal(halfway.play, false, "TAP TO PLAY waits for the download");
    await screenshot(page, path.join(shots, "loading.png"));
    hold.release();
    await waitInPage(page, () => window.fishbonePage.state === "ready");
    const done = await page.evaluate(() => ({
      progress: window.fishbonePage.progress,
      loading: document.getElementById("loading").hidden,
      play: document.getElementById("play").textContent,
      started: window.fishboneSmoke && window.fishboneSmoke.started,
    }));
    assert.deepEqual(done, { progress: 1, loading: true, play: "TAP TO PLAY", started: undefined });
    await screenshot(page, path.join(shots, "start-screen.png"));
    await page.close();
  });

  test("the game starts only on the first tap, which also lets audio play", async () => {
    const page = await openPage(phone.context);
    await page.goto(server.url);
    await waitInPage(page, () => window.fishbonePage.state === "ready");
    assert.equal(await page.evaluate(() => window.fishboneSmoke), undefined, "main has not run");
    await tap(page, 400, 300);
    const smoke = await waitInPage(page, () => window.fishboneSmoke && window.fishboneSmoke.frames >= 1 && window.fishboneSmoke);
    assert.equal(smoke.started, 1);
    assert.ok(smoke.audioFreq > 0, "SDL opened the audio device");
    const audio = await waitInPage(page, () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      return context && context.state === "running" && context.state;
    });
    assert.equal(audio, "running");
    assert.equal(await page.evaluate(() => document.getElementById("start").hidden), true);
    // A phone suspends the audio when the game goes to the background; the next tap, every time,
    // brings it back.
    for (let round = 0; round < 2; ++round) {
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
      await tap(page, 300 + round * 50, 200);
      await waitInPage(page, () => Module.SDL2.audioContext.state === "running");
    }
    await page.close();
  });

  test("touches on the canvas reach the game, and the page neither scrolls nor zooms", async () => {
    const page = await openPage(phone.context);
    await play(page);
    await tap(page, 211, 97);
    const smoke = await waitInPage(page, () => window.fishboneSmoke.touches >= 1 && window.fishboneSmoke);
    const viewport = page.viewportSize();
    assert.ok(Math.abs(smoke.lastTouchX - 211 / viewport.width) < 0.01, "x " + smoke.lastTouchX);
    assert.ok(Math.abs(smoke.lastTouchY - 97 / viewport.height) < 0.01, "y " + smoke.lastTouchY);
    await drag(page, { x: 400, y: 300 }, { x: 400, y: 20 });
    await drag(page, { x: 700, y: 200 }, { x: 50, y: 200 });
    await waitInPage(page, () => window.fishboneSmoke.touches >= 3);
    const state = await page.evaluate(() => {
      const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      const select = new Event("selectstart", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(menu);
      document.body.dispatchEvent(select);
      const style = getComputedStyle(document.body);
      return {
        scroll: [window.scrollX, window.scrollY],
        zoom: window.visualViewport ? window.visualViewport.scale : 1,
        menuBlocked: menu.defaultPrevented,
        selectBlocked: select.defaultPrevented,
        touchAction: getComputedStyle(document.getElementById("canvas")).touchAction,
        overflow: style.overflow,
        userSelect: style.userSelect || style.webkitUserSelect,
        viewport: document.querySelector("meta[name=viewport]").content,
      };
    });
    assert.deepEqual(state.scroll, [0, 0]);
    assert.equal(state.zoom, 1);
    assert.equal(state.menuBlocked, true);
    assert.equal(state.selectBlocked, true);
    assert.equal(state.touchAction, "none");
    assert.equal(state.overflow, "hidden");
    assert.equal(state.userSelect, "none");
    assert.match(state.viewport, /width=device-width/);
    assert.match(state.viewport, /user-scalable=no/);
    await page.close();
  });

  test("hiding the page or turning the phone upright pauses the game", async () => {
    const page = await openPage(phone.context);
    await play(page);
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);

    await setHidden(true);
    let smoke = await waitInPage(page, () => window.fishboneSmoke.pauses === 1 && window.fishboneSmoke);
    assert.equal(smoke.resumes, 0);
    await setHidden(false);
    smoke = await waitInPage(page, () => window.fishboneSmoke.resumes === 1 && window.fishboneSmoke);
    assert.equal(smoke.pauses, 1);

    const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
    assert.equal(await turnShown(), false);
    await page.setViewportSize({ width: 390, height: 844 });
    await waitInPage(page, () => window.fishboneSmoke.pauses === 2);
    assert.equal(await turnShown(), true, "the turn-your-phone prompt covers the portrait screen");
    await screenshot(page, path.join(shots, "portrait.png"));
    await page.setViewportSize({ width: 844, height: 390 });
    await waitInPage(page, () => window.fishboneSmoke.resumes === 2);
    assert.equal(await turnShown(), false);

    // A game without the pause entry points still gets a working page.
    await page.evaluate(() => { delete Module._fishbone_pause; delete Module._fishbone_resume; });
    await setHidden(true);
    await waitInPage(page, () => window.fishbonePage.pauses === 3);
    await setHidden(false);
    await waitInPage(page, () => window.fishbonePage.resumes === 3);
    assert.equal((await page.evaluate(() => window.fishboneSmoke)).pauses, 2);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
