// The game itself in the browser: the site scripts/build-web.sh lays out in build-web/site
// (or $FISHBONE_GAME_SITE), served and played in headless Chromium as a phone in landscape
// with touch. tests/web/run.sh builds the site when it is missing or older than the sources.
//
// One player's first session, then their return: the page loads, the first tap starts the
// game, the menu's first-launch tutorial is tapped through with its NEXT button, PLAY starts
// stage 1, the stage's tutorial is closed, the fish is steered with drags on the left of the
// screen while the hunger bar fills, and after a reload the progress comes back from the
// page's storage and the menu no longer shows its tutorial.
//
// Buttons are found the way the game lays them out: the 1280 × 720 UI overlay (origin at the
// bottom left) fitted into the canvas keeping its aspect, centred (UiViewport::fit). The UI
// positions below are those of src/scenes/menu_scene.cpp and src/scenes/stage_scene.cpp.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import zlib from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveSite } from "./lib/server.mjs";
import { serveWithSiteServer } from "./lib/site_server.mjs";
import { drag, launchPhone, near, openPage, press, screenshot, tap, waitForConsole, waitInPage } from "./lib/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.FISHBONE_GAME_SITE || path.join(root, "build-web/site");
const shots = process.env.FISHBONE_WEB_SHOTS || path.join(root, "build-web/test-shots");

// Where the game keeps its progress in the browser (BrowserStore::kDefaultName).
const STORE = "fishbone.progress";
const UI = { width: 1280, height: 720 };
// Centres of buttons and rectangles of regions, in UI units (origin bottom left).
const MENU_TUTORIAL_PAGE = { x: 640 - 410, y: 360 + 20 - 230, w: 820, h: 460 }; // "ttobject0".. pages
const MENU_NEXT = { x: 640 + 300, y: 360 - 245 };                                // "ttNextButton"
const MENU_PLAY = { x: UI.width - 300, y: 50 };                                  // "playBtn"
const STAGE_TUTORIAL_CLOSE = { x: 640, y: 360 - 190 };                           // "tutorialCloseButton"
// The hunger bar "himg": the fish card's left middle (20, 720 - 16 - 52) plus (163, 22), pivot
// at its left middle, 234 × 20. It fills from the left as game time passes.
const HUNGER_BAR = { x: 20 + 163, y: 720 - 16 - 52 + 22 - 10, w: 234, h: 20 };
// The joystick area is the left 55 % and lower 78 % of the screen.
const JOYSTICK = { x: 0.2 * UI.width, y: 0.35 * UI.height };
const MENU_TUTORIAL_PAGES = 5;
// The whole 844 × 390 page, in CSS pixels.
const WHOLE = { x: 0, y: 0, w: 844, h: 390 };
// The notice about saving, at the top in the middle of the menu (SaveTroubleNotice): its words
// are salmon while saving fails and green once it works again.
const SAVE_NOTICE = { x: 640 - 202, y: 720 - 84 - 62, w: 404, h: 62 };
const TROUBLE_WORDS = [255, 177, 153];
const SAVED_WORDS = [155, 231, 165];

/** How the overlay sits in the canvas: a function from UI units to CSS pixels of the page. */
async function overlay(page) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(rect.width / UI.width, rect.height / UI.height);
  const left = rect.left + (rect.width - UI.width * scale) / 2;
  const top = rect.top + (rect.height - UI.height * scale) / 2;
  const point = (ui) => ({ x: left + ui.x * scale, y: top + (UI.height - ui.y) * scale });
  const region = (ui) => {
    const topLeft = point({ x: ui.x, y: ui.y + ui.h });
    return { x: topLeft.x, y: topLeft.y, w: ui.w * scale, h: ui.h * scale };
  };
  return { point, region, scale };
}

async function tapUi(page, ui) {
  const p = (await overlay(page)).point(ui);
  await press(page, p.x, p.y);
}

/** The colours of a grid of points across a region of a screenshot (CSS pixels). */
function sample(shot, region, columns = 96, rows = 48) {
  const values = [];
  for (let j = 0; j < rows; ++j) {
    for (let i = 0; i < columns; ++i) {
      values.push(shot.pixel(region.x + ((i + 0.5) * region.w) / columns, region.y + ((j + 0.5) * region.h) / rows));
    }
  }
  return values;
}

/** How many sampled points differ clearly between two samples of the same region. */
function changed(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; ++i) {
    if (a[i].slice(0, 3).some((value, c) => Math.abs(value - b[i][c]) > 24)) ++count;
  }
  return count;
}

/** How many different colours a grid of count × count points of the screen shows. */
function colours(shot, count) {
  const seen = new Set();
  for (let i = 0; i < count; ++i) {
    for (let j = 0; j < count; ++j) {
      seen.add(shot.pixel(((i + 0.5) * shot.width) / count, ((j + 0.5) * shot.height) / count).join());
    }
  }
  return seen.size;
}

/** Resolves after the page has drawn `count` more frames. */
async function frames(page, count) {
  await page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

/**
 * Evaluates fn(arg) in the page (it may be async) every few frames until it gives something truthy,
 * which it returns; null after `limit` looks.
 */
async function poll(page, fn, arg, limit = 600) {
  for (let look = 0; look < limit; ++look) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    await frames(page, 5);
  }
  return null;
}

/**
 * Takes a screenshot each frame until the region's picture differs from `from` in at least
 * `least` sampled points; returns the new sample. Fails after `limit` looks, two frames apart.
 */
async function waitForChange(page, region, from, what, { least = 6, limit = 120 } = {}) {
  for (let attempt = 0; attempt < limit; ++attempt) {
    await frames(page, 2);
    const now = sample(await screenshot(page), region);
    if (changed(from, now) >= least) return now;
  }
  throw new Error(`${what}: the picture did not change in ${limit * 2} frames`);
}

/** How many points of a grid over a region of the screen show that colour. */
function showing(shot, region, colour) {
  return sample(shot, region, 101, 16).filter((c) => near(c, colour, 40)).length;
}

/** Looks at the screen each frame until the region shows the colour; fails after `limit` looks. */
async function waitForColour(page, region, colour, what, limit = 120) {
  for (let attempt = 0; attempt < limit; ++attempt) {
    if (showing(await screenshot(page), region, colour) >= 8) return;
    await frames(page, 1);
  }
  throw new Error(`${what}: not on screen in ${limit} looks`);
}

/**
 * Taps NEXT through the menu's first-launch tutorial: every NEXT must show another page, and the
 * last one closes it and saves that it was seen. `when` names the moment in failures.
 */
async function tapThroughMenuTutorial(page, when) {
  const tutorial = (await overlay(page)).region(MENU_TUTORIAL_PAGE);
  let picture = sample(await screenshot(page), tutorial);
  for (let n = 1; n <= MENU_TUTORIAL_PAGES; ++n) {
    await tapUi(page, MENU_NEXT);
    picture = await waitForChange(page, tutorial, picture, `NEXT number ${n}${when}`);
  }
  await waitInPage(page, (name) => /\nfirstlg=1\n/.test(localStorage.getItem(name) || ""), STORE);
}

/**
 * PLAY from the menu: the screen must change, then the stage's tutorial is tapped closed (the
 * stage may take some frames to load). True once the closing is saved.
 */
async function playStageOneAndCloseItsTutorial(page, when) {
  const menu = sample(await screenshot(page), WHOLE);
  await tapUi(page, MENU_PLAY);
  await waitForChange(page, WHOLE, menu, "PLAY" + when, { least: 200 });
  for (let attempt = 0; attempt < 30; ++attempt) {
    await frames(page, 10);
    await tapUi(page, STAGE_TUTORIAL_CLOSE);
    await frames(page, 5);
    if ((await stored(page))?.ttgame === 1) return true;
  }
  return false;
}

/** The game's stored progress as { key: value }, or null while nothing is stored. */
async function stored(page) {
  const text = await page.evaluate((name) => localStorage.getItem(name), STORE);
  if (text === null) return null;
  const [first, ...lines] = text.split("\n");
  assert.equal(first, "fishbone-progress 1", "the stored text: " + text);
  assert.equal(lines.pop(), "", "the stored text ends with a line feed");
  return Object.fromEntries(lines.map((line) => line.split("=")).map(([k, v]) => [k, Number(v)]));
}

/** Opens the page, starts the game with the first tap and waits for a picture. */
async function start(context, url) {
  const page = await openPage(context);
  await page.goto(url);
  await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
  await tap(page, 400, 200);
  await waitInPage(page, () => window.fishbonePage.state === "playing");
  for (let attempt = 0; attempt < 300; ++attempt) {
    await frames(page, 1);
    if (colours(await screenshot(page), 16) > 1) return page;
  }
  throw new Error("the screen stayed one colour for 300 frames");
}

/** Waits until the page is kept for offline play: its files cached, the service worker controlling it. */
async function keptForOffline(page) {
  await waitInPage(page, () => window.fishbonePage.offline === "ready", undefined, 60000);
  await waitInPage(page, () => navigator.serviceWorker.controller !== null, undefined, 20000);
}

const missing = !existsSync(path.join(site, "index.html")) || !readdirSync(site).some((f) => f.endsWith(".wasm"));

describe("the game's page", { skip: missing && `no game site in ${site} (scripts/build-web.sh makes it)` }, () => {
  let server;
  let phone;

  before(async () => {
    server = await serveSite(site);
    phone = await launchPhone({ width: 844, height: 390 });
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  test("a first session: the tutorials, stage 1 steered by touch, and the progress kept", { timeout: 240000 }, async () => {
    const page = await start(phone.context, server.url + "index.html");
    // The game's files carry their content's hash in their names (scripts/build-web.sh).
    assert.ok(server.requests.some((r) => /^\/fishbone\.[0-9a-f]{16}\.wasm$/.test(r)), server.requests.join(" "));
    if (readdirSync(site).some((f) => f.endsWith(".data"))) {
      assert.ok(server.requests.some((r) => /^\/fishbone\.[0-9a-f]{16}\.data$/.test(r)), "the fonts were downloaded");
    }
    assert.equal(await page.evaluate(() => document.getElementById("start").hidden), true);
    await screenshot(page, path.join(shots, "game-menu-tutorial.png"));
    const view = await overlay(page);
    assert.ok(view.scale > 0.4, "the overlay fills the canvas's height: scale " + view.scale);

    // The menu's tutorial: every NEXT shows another page, the last one closes it.
    await tapThroughMenuTutorial(page, "");
    await screenshot(page, path.join(shots, "game-menu.png"));

    // PLAY starts stage 1, which opens with its own tutorial and the game held still.
    const closed = await playStageOneAndCloseItsTutorial(page, "");
    assert.ok(closed, "the stage's tutorial was closed: " + JSON.stringify(await stored(page)));
    await screenshot(page, path.join(shots, "game-stage.png"));

    // Steering: drags on the left of the screen while the stage runs; its game time makes the
    // hunger bar fill (or, when the fish eats, empty). A stage held still (its tutorial still
    // open, or the main loop stopped) shows the same bar throughout.
    const bar = view.region(HUNGER_BAR);
    const hunger = sample(await screenshot(page), bar, 117, 4);
    const from = view.point(JOYSTICK);
    const moves = [
      { x: from.x + 60, y: from.y },
      { x: from.x, y: from.y - 50 },
      { x: from.x - 40, y: from.y + 30 },
    ];
    let moved = false;
    for (let round = 0; round < 30 && !moved; ++round) {
      await drag(page, from, moves[round % moves.length], 20);
      await frames(page, 20);
      moved = changed(hunger, sample(await screenshot(page), bar, 117, 4)) >= 4;
    }
    await screenshot(page, path.join(shots, "game-steered.png"));
    assert.ok(moved, "the hunger bar changed while the fish was steered");
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => window.fishbonePage.problem), "");
    const progress = await stored(page);
    assert.equal(progress.firstlg, 1);
    assert.equal(progress.ttgame, 1);

    // The player comes back: the page loads the same progress, and the menu shows no tutorial,
    // so the first tap on PLAY starts the stage, which runs at once, without its tutorial.
    await page.reload();
    await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
    const kept = await stored(page);
    assert.equal(kept.firstlg, 1);
    assert.equal(kept.ttgame, 1);
    await tap(page, 400, 200);
    await waitInPage(page, () => window.fishbonePage.state === "playing");
    for (let attempt = 0; attempt < 300 && colours(await screenshot(page), 16) <= 1; ++attempt) await frames(page, 1);
    await frames(page, 10);
    await screenshot(page, path.join(shots, "game-menu-again.png"));
    // With the tutorial up, the menu's buttons are hidden and PLAY is not there to tap.
    const menuAgain = sample(await screenshot(page), WHOLE);
    await tapUi(page, MENU_PLAY);
    await waitForChange(page, WHOLE, menuAgain, "PLAY after the reload", { least: 200 });
    const stage = sample(await screenshot(page), bar, 117, 4);
    let moving = false;
    for (let round = 0; round < 30 && !moving; ++round) {
      await frames(page, 30);
      moving = changed(stage, sample(await screenshot(page), bar, 117, 4)) >= 4;
    }
    await screenshot(page, path.join(shots, "game-stage-again.png"));
    assert.ok(moving, "the stage ran without waiting for its tutorial");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The page starts the game as it loads: the menu is built and its pictures drawn while the
  // player reads TAP TO PLAY, but no frame of the game runs before the tap (its frame counter
  // stays at 0, the banner and the adverts don't load), and the tap lets the sound play. A tap
  // once the pictures are ready shows the menu with the page's next frame or the one after; a
  // tap before that shows it the moment they are.
  for (const when of ["once the pictures are ready", "before the pictures are ready"]) {
    test(`the menu is ready at the tap: no game frame before it, the menu at once after it, the sound let play by it (a tap ${when})`, { timeout: 120000 }, async () => {
      const own = await launchPhone({ width: 844, height: 390 });
      try {
        const page = await openPage(own.context);
        // The page's frames counted from its first, with the one in which each moment was first seen.
        await page.addInitScript(() => {
          const seen = (window.fishboneTicks = { count: 0, tap: 0, ready: 0, first: 0 });
          const tick = () => {
            seen.count += 1;
            const p = window.fishbonePage;
            if (p && p.tappedAt > 0 && !seen.tap) seen.tap = seen.count;
            if (p && p.picturesReady === true && !seen.ready) seen.ready = seen.count;
            if (p && p.firstFrameAt > 0 && !seen.first) seen.first = seen.count;
            requestAnimationFrame(tick);
          };
          requestAnimationFrame(tick);
        });
        await page.goto(server.url + "index.html");
        await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
        const early = when.startsWith("before");
        const beforeTheTap = () => page.evaluate(() => ({
          frames: typeof Module._fishbone_frames === "function" ? Module._fishbone_frames() : -1,
          firstFrameAt: window.fishbonePage.firstFrameAt,
          picturesReady: window.fishbonePage.picturesReady,
          start: !document.getElementById("start").hidden,
          audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none",
          drawn: window.fishbonePage.pictures.handed,
        }));
        // Headless Chromium lets any page play sound; a phone's browser holds it until a tap, as
        // the audio is held here, so that only the tap can let it play.
        await page.evaluate(() => Module.SDL2.audioContext.suspend());
        const adverts = /^(Loading banner ad\.|Creating banner view|Loading the rewarded ad\.)$/;
        if (!early) {
          await waitInPage(page, () => window.fishbonePage.picturesReady === true, undefined, 60000);
          await frames(page, 30);  // half a second more without a tap
        }
        const waiting = await beforeTheTap();
        assert.equal(waiting.frames, 0, "no frame of the game before the tap: " + JSON.stringify(waiting));
        assert.equal(waiting.firstFrameAt, 0);
        assert.equal(waiting.start, true, "the start screen shows");
        assert.equal(waiting.audio, "suspended", "the sound held until the tap");
        assert.equal(waiting.picturesReady, !early, "the pictures were " + (early ? "not yet" : "") + " ready at the tap");
        if (!early) assert.ok(waiting.drawn >= 10, "the menu's pictures were drawn before the tap: " + JSON.stringify(waiting));
        assert.deepEqual(page.lines.filter((line) => adverts.test(line)), [], "no advert loaded before the tap");

        await tap(page, 400, 200);
        await waitInPage(page, () => window.fishbonePage.firstFrameAt > 0, undefined, 60000);
        await frames(page, 2);  // the counting has seen it too
        const ticks = await page.evaluate(() => ({ ...window.fishboneTicks }));
        if (early) {
          assert.ok(ticks.ready >= ticks.tap, "the pictures became ready after the tap: " + JSON.stringify(ticks));
          assert.ok(ticks.first - ticks.ready <= 1, "the menu came as soon as they were ready: " + JSON.stringify(ticks));
        } else {
          assert.ok(ticks.first - ticks.tap <= 2, "the menu came within two of the page's frames of the tap: " + JSON.stringify(ticks));
        }
        for (let attempt = 0; attempt < 300 && colours(await screenshot(page), 16) <= 1; ++attempt) await frames(page, 1);
        assert.ok(colours(await screenshot(page), 16) > 1, "the menu shows");
        assert.equal(await page.evaluate(() => document.getElementById("start").hidden), true);
        assert.ok(await page.evaluate(() => Module._fishbone_frames()) >= 1);
        await waitInPage(page, () => Module.SDL2.audioContext.state === "running");
        await waitForConsole(page, /^Loading banner ad\.$/);
        await waitForConsole(page, /^Loading the rewarded ad\.$/);
        await screenshot(page, path.join(shots, early ? "game-early-tap.png" : "game-ready-tap.png"));
        assert.deepEqual(page.errors, []);
        assert.equal(await page.evaluate(() => window.fishbonePage.problem), "");
      } finally {
        await own.close();
      }
    });
  }

  test("the pictures drawn on a first visit are kept and shown on the next, and damaged ones are drawn again", { timeout: 180000 }, async () => {
    const own = await launchPhone({ width: 844, height: 390 });
    const counts = (page) => page.evaluate(() => ({ ...window.fishbonePage.pictures }));
    try {
      const first = await start(own.context, server.url + "index.html");
      // The menu's pictures and those drawn ahead after its first frame, until every one drawn
      // is written and no more come for a second.
      let seen = -1;
      for (let look = 0; look < 60; ++look) {
        await frames(first, 60);
        const c = await counts(first);
        if (c.handed > 0 && c.handed === seen && c.written + c.failed === c.handed) break;
        seen = c.handed;
      }
      const kept = await counts(first);
      assert.equal(kept.read, 0, "a first visit finds nothing kept");
      assert.equal(kept.failed, 0);
      assert.ok(kept.written >= 20, "the menu's pictures were kept: " + JSON.stringify(kept));
      await first.close();

      const second = await start(own.context, server.url + "index.html");
      await frames(second, 30);
      const again = await counts(second);
      assert.equal(again.read, kept.written, "every kept picture was read back");
      assert.ok(again.given >= 5, "the menu showed kept pictures: " + JSON.stringify(again));
      // A kept picture that failed its check would have been drawn, and handed over again.
      assert.equal(again.handed, 0, "nothing the menu showed was drawn again: " + JSON.stringify(again));
      await screenshot(second, path.join(shots, "game-pictures-kept.png"));
      // One byte of every kept picture changed, as a damaged disk or a torn write would.
      await second.evaluate(async () => {
        const db = await new Promise((resolve, reject) => {
          const r = indexedDB.open("fishbone-pictures", 1);
          r.onsuccess = () => resolve(r.result);
          r.onerror = () => reject(r.error);
        });
        const store = db.transaction("pictures", "readwrite").objectStore("pictures");
        await new Promise((resolve, reject) => {
          const walk = store.openCursor();
          walk.onerror = () => reject(walk.error);
          walk.onsuccess = () => {
            const at = walk.result;
            if (!at) return resolve();
            const v = at.value;
            v.data = v.data.slice();
            v.data[v.data.length >> 1] ^= 0x5a;
            at.update(v);
            at.continue();
          };
        });
        db.close();
      });
      assert.deepEqual(second.errors, []);
      await second.close();

      const third = await start(own.context, server.url + "index.html");
      await frames(third, 30);
      const damaged = await counts(third);
      assert.ok(damaged.given >= 5, "the damaged pictures were asked for: " + JSON.stringify(damaged));
      assert.ok(damaged.handed >= damaged.given, "each damaged picture was drawn again: " + JSON.stringify(damaged));
      await screenshot(third, path.join(shots, "game-pictures-damaged.png"));
      assert.deepEqual(third.errors, []);
      assert.equal(await third.evaluate(() => window.fishbonePage.problem), "");
      await third.close();
    } finally {
      await own.close();
    }
  });

  test("a full storage: the player is told, the game plays on, and the progress is kept once there is room", { timeout: 120000 }, async () => {
    // Another phone, whose browser refuses every write to the page's storage as a full one does
    // until the test makes room.
    const full = await launchPhone({ width: 844, height: 390 });
    try {
      await full.context.addInitScript(() => {
        const setItem = Storage.prototype.setItem;
        window.fishboneStorageFull = true;
        Storage.prototype.setItem = function (name, value) {
          if (window.fishboneStorageFull) throw new DOMException("the quota has been exceeded", "QuotaExceededError");
          return setItem.call(this, name, value);
        };
      });
      // The first launch's tutorial is the first thing the game saves.
      const page = await start(full.context, server.url + "index.html");
      const notice = (await overlay(page)).region(SAVE_NOTICE);
      await waitForColour(page, notice, TROUBLE_WORDS, "the notice that progress can't be saved");
      await screenshot(page, path.join(shots, "game-storage-full.png"));
      await waitForConsole(page, /progress could not be saved: .*QuotaExceededError/);
      assert.equal(await stored(page), null, "nothing was stored while the storage was full");
      // The game plays on: the tutorial's NEXT still turns its pages.
      const tutorial = (await overlay(page)).region(MENU_TUTORIAL_PAGE);
      await tapUi(page, MENU_NEXT);
      await waitForChange(page, tutorial, sample(await screenshot(page), tutorial), "NEXT with the storage full");

      await page.evaluate(() => (window.fishboneStorageFull = false));
      await waitInPage(page, (name) => /\nfirstlg=1\n/.test(localStorage.getItem(name) || ""), STORE);
      await waitForColour(page, notice, SAVED_WORDS, "the notice that progress is saved again");
      await screenshot(page, path.join(shots, "game-storage-room-again.png"));
      assert.deepEqual(page.errors, []);
      assert.equal(await page.evaluate(() => window.fishbonePage.problem), "");
      await page.close();
    } finally {
      await full.close();
    }
  });

  // Each save writes the whole stored text, so a second tab playing on what it read when it opened
  // would write over the first one's progress. One tab plays; the other says so and waits. With
  // Web Locks (a secure page), and with a BroadcastChannel between the tabs where the browser gives
  // the page no Web Locks (plain http).
  for (const guard of [
    { name: "Web Locks", locks: true },
    { name: "no Web Locks: a BroadcastChannel", locks: false },
  ]) {
    test(`two tabs (${guard.name}): the second says the game is open in the first, writes nothing, and plays on the first one's progress once it is closed`, { timeout: 240000 }, async () => {
      const own = await launchPhone({ width: 844, height: 390 });
      try {
        if (!guard.locks) {
          await own.context.addInitScript(() => {
            Object.defineProperty(Navigator.prototype, "locks", { configurable: true, get: () => undefined });
          });
        }
        // Tab A plays, and its first progress (the menu's tutorial seen) is saved.
        const a = await start(own.context, server.url + "index.html");
        assert.equal(await a.evaluate(() => window.fishbonePage.tab), "ours");
        assert.equal(await a.evaluate(() => window.fishbonePage.tabGuard), guard.locks ? "locks" : "channel");
        await tapThroughMenuTutorial(a, " in tab A");

        // Tab B opens on the same game: it shows that the game is open in another tab, and its
        // writes to the page's storage are counted.
        const b = await openPage(own.context);
        await b.addInitScript(() => {
          window.fishboneTabWrites = [];
          const count = (proto, names) => {
            for (const name of names) {
              const real = proto[name];
              proto[name] = function (...args) {
                window.fishboneTabWrites.push(name + " " + String(args[0]));
                return real.apply(this, args);
              };
            }
          };
          count(Storage.prototype, ["setItem", "removeItem", "clear"]);
          count(IDBObjectStore.prototype, ["put", "add", "delete", "clear"]);
        });
        const before = await a.evaluate((name) => localStorage.getItem(name), STORE);
        await b.goto(server.url + "index.html");
        await waitInPage(b, () => window.fishbonePage.state === "waiting" && !document.getElementById("elsewhere").hidden, undefined, 60000);
        const notice = await b.evaluate(() => {
          const e = document.getElementById("elsewhere");
          const r = e.getBoundingClientRect();
          return { hidden: e.hidden, text: e.innerText, width: r.width, height: r.height,
                   size: parseFloat(getComputedStyle(e.querySelector("p")).fontSize),
                   play: !document.getElementById("play").hidden };
        });
        assert.equal(notice.hidden, false);
        assert.match(notice.text, /open in another tab/i);
        assert.ok(notice.width > 100 && notice.height > 20, "the notice takes room on the page: " + JSON.stringify(notice));
        assert.ok(notice.size >= 12, "the notice reads at " + notice.size + " CSS pixels");
        assert.equal(notice.play, false, "TAP TO PLAY is not offered");
        await screenshot(b, path.join(shots, "game-other-tab.png"));
        // A tap on the waiting tab starts nothing, and while both tabs draw (each one in front in
        // turn: a tab behind draws about once a second) the stored text stays as tab A left it.
        await tap(b, 400, 200);
        await frames(b, 30);
        await a.bringToFront();
        await frames(a, 30);
        assert.equal(await b.evaluate(() => window.fishbonePage.state), "waiting");
        assert.equal(await b.evaluate(() => window.fishbonePage.firstFrameAt), 0, "the game never ran in tab B");
        assert.equal(await b.evaluate((name) => localStorage.getItem(name), STORE), before, "the stored text, byte for byte");
        assert.deepEqual(await b.evaluate(() => window.fishboneTabWrites), []);

        // Tab A plays on and saves more (stage 1's tutorial closed); tab B still writes nothing.
        const closed = await playStageOneAndCloseItsTutorial(a, " in tab A");
        assert.ok(closed, "tab A closed stage 1's tutorial");
        assert.deepEqual(await b.evaluate(() => window.fishboneTabWrites), []);
        assert.equal(await b.evaluate(() => window.fishbonePage.state), "waiting");
        assert.deepEqual(a.errors, []);
        await a.close();

        // Tab A is closed: tab B takes over, and plays with A's progress: its menu shows no
        // tutorial, so PLAY is there at once, and the stage runs without its own tutorial.
        await b.bringToFront();
        await waitInPage(b, () => window.fishbonePage.state === "ready", undefined, 20000);
        assert.equal(await b.evaluate(() => document.getElementById("elsewhere").hidden), true);
        assert.equal(await b.evaluate(() => window.fishbonePage.tab), "ours");
        await tap(b, 400, 200);
        await waitInPage(b, () => window.fishbonePage.state === "playing");
        for (let attempt = 0; attempt < 300 && colours(await screenshot(b), 16) <= 1; ++attempt) await frames(b, 1);
        await frames(b, 10);
        const menu = sample(await screenshot(b), WHOLE);
        await tapUi(b, MENU_PLAY);
        await waitForChange(b, WHOLE, menu, "PLAY in tab B", { least: 200 });
        const bar = (await overlay(b)).region(HUNGER_BAR);
        const hunger = sample(await screenshot(b), bar, 117, 4);
        let moving = false;
        for (let round = 0; round < 30 && !moving; ++round) {
          await frames(b, 30);
          moving = changed(hunger, sample(await screenshot(b), bar, 117, 4)) >= 4;
        }
        assert.ok(moving, "tab B's stage ran without waiting for its tutorial");
        const progress = await stored(b);
        assert.equal(progress.firstlg, 1);
        assert.equal(progress.ttgame, 1);
        assert.deepEqual(b.errors, []);
        await b.close();
      } finally {
        await own.close();
      }
    });

    test(`two tabs opened at once (${guard.name}): exactly one of them plays`, { timeout: 120000 }, async () => {
      const own = await launchPhone({ width: 844, height: 390 });
      try {
        if (!guard.locks) {
          await own.context.addInitScript(() => {
            Object.defineProperty(Navigator.prototype, "locks", { configurable: true, get: () => undefined });
          });
        }
        const tabs = await Promise.all([openPage(own.context), openPage(own.context), openPage(own.context)]);
        await Promise.all(tabs.map((tab) => tab.goto(server.url + "index.html")));
        // A tab behind the others draws about once a second, so these look by the clock.
        const until = (tab, predicate, arg) =>
          tab.waitForFunction(predicate, arg, { timeout: 60000, polling: 100 }).then((h) => h.jsonValue());
        const state = (tab) => tab.evaluate(() => [window.fishbonePage.tab, window.fishbonePage.state]);
        const settled = () => ["ready", "waiting"].includes(window.fishbonePage.state) && window.fishbonePage.tab !== "asking";
        for (const tab of tabs) await until(tab, settled);
        const seen = await Promise.all(tabs.map(state));
        assert.deepEqual(seen.map(([t]) => t).sort(), ["elsewhere", "elsewhere", "ours"], JSON.stringify(seen));
        for (const [t, s] of seen) assert.equal(s, t === "ours" ? "ready" : "waiting");
        // The one that plays closes: one of the others, and only one, takes over.
        const player = tabs[seen.findIndex(([t]) => t === "ours")];
        const rest = tabs.filter((tab) => tab !== player);
        await player.close();
        const taken = () => window.fishbonePage.tab === "ours";
        const next = await Promise.race(rest.map((tab) => until(tab, taken).then(() => tab)));
        const other = rest.find((tab) => tab !== next);
        if (guard.locks) {
          // The browser's lock manager: the new player holds the game's lock, the other tab waits for it.
          const locks = await other.evaluate(async () => {
            const { held, pending } = await navigator.locks.query();
            return { held: held.filter((l) => l.name === "fishbone.game").length, pending: pending.filter((l) => l.name === "fishbone.game").length };
          });
          assert.deepEqual(locks, { held: 1, pending: 1 });
        } else {
          // The other tab has heard the new player say twice that it plays, and yielded each time.
          const heard = await other.evaluate(() => window.fishbonePage.tabHeard);
          await until(other, (n) => window.fishbonePage.tabHeard >= n + 2, heard);
        }
        assert.deepEqual(await state(next), ["ours", "ready"]);
        assert.deepEqual((await state(other))[1], "waiting");
        assert.notEqual((await state(other))[0], "ours");
        for (const tab of rest) assert.deepEqual(tab.errors, []);
      } finally {
        await own.close();
      }
    });
  }

  test("a save with one odd line: every other value plays on, and the player is told what was left out", { timeout: 120000 }, async () => {
    const own = await launchPhone({ width: 844, height: 390 });
    try {
      // A player's save (5,000 coins, 700 fishbones, fish 2 and 3 bought and fish 3 chosen, the
      // tutorials seen) with one value too big for 32 bits among its lines.
      const damaged = "fishbone-progress 1\nfirstlg=1\nhighscore=9999999999\nkilciktp=700\np2i=1\np3i=1\npint=3\n" +
        "scoretp=5000\nttgame=1\n";
      const page = await openPage(own.context);
      await page.goto(server.url + "index.html");
      // The page starts the game as it loads; the save is put in its place once that game has
      // read the empty one, so that the reload is the first start to read it.
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      await page.evaluate(([name, text]) => localStorage.setItem(name, text), [STORE, damaged]);
      await page.reload();
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      await tap(page, 400, 200);
      await waitInPage(page, () => window.fishbonePage.state === "playing");
      const told = await waitForConsole(page, /The saved progress in this browser could not be read/);
      assert.match(told, /could not be read as the game wrote it, so it was kept aside as "fishbone\.progress\.damaged-\d{8}-\d{6}" and a new save was started from the 7 values that could still be read; left out: the value under 'highscore' \(9999999999, not a 32-bit whole number\)\.$/);
      for (let attempt = 0; attempt < 300 && colours(await screenshot(page), 16) <= 1; ++attempt) await frames(page, 1);
      await frames(page, 10);
      await screenshot(page, path.join(shots, "game-save-odd-line.png"));

      const progress = await stored(page);
      for (const [key, value] of Object.entries({ scoretp: 5000, kilciktp: 700, p2i: 1, p3i: 1, pint: 3, firstlg: 1, ttgame: 1 })) {
        assert.equal(progress[key], value, key + " in " + JSON.stringify(progress));
      }
      assert.equal(progress.highscore, undefined, "the odd value was left out");
      const aside = await page.evaluate((name) => {
        const found = {};
        for (const key of Object.keys(localStorage)) if (key.startsWith(name + ".damaged-")) found[key] = localStorage.getItem(key);
        return found;
      }, STORE);
      assert.deepEqual(Object.values(aside), [damaged], "the damaged text, kept aside unchanged");
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await own.close();
    }
  });

  test("a storage really full: the browser's own words end the message in one full stop", { timeout: 120000 }, async () => {
    // Another phone, whose storage for the page is filled to the browser's own quota before the
    // game starts, so its first save is refused in the browser's words, which end a sentence.
    const full = await launchPhone({ width: 844, height: 390 });
    try {
      const page = await openPage(full.context);
      await page.goto(server.url + "index.html");
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      const filled = await page.evaluate(() => {
        let n = 0;
        for (let size = 1 << 20; size >= 8; ) {
          try {
            localStorage.setItem("filler." + n, "x".repeat(size));
            ++n;
          } catch (error) {
            size >>= 1;
          }
        }
        return n;
      });
      assert.ok(filled > 0, "the storage took some filler first");
      await tap(page, 400, 200);
      await waitInPage(page, () => window.fishbonePage.state === "playing");
      const line = await waitForConsole(page, /progress could not be saved: /);
      assert.match(line, /QuotaExceededError/);
      assert.match(line, /[^.]\.$/, "the message ends in one full stop: " + line);
      assert.equal(await stored(page), null, "nothing was stored while the storage was full");

      // Room again: the progress (the first fish chosen, the first thing the game saves) is saved.
      await page.evaluate(() => {
        for (const name of Object.keys(localStorage)) if (name.startsWith("filler.")) localStorage.removeItem(name);
      });
      await waitInPage(page, (name) => /\npint=1\n/.test(localStorage.getItem(name) || ""), STORE);
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await full.close();
    }
  });
});

describe("the installed game", { skip: missing && `no game site in ${site} (scripts/build-web.sh makes it)` }, () => {
  test("a new version waits while a run is on and is the one the next start plays", { timeout: 180000 }, async () => {
    // A copy of the site, so that a next version can be laid over it while the game runs.
    const copy = mkdtempSync(path.join(os.tmpdir(), "fishbone-site-"));
    cpSync(site, copy, { recursive: true });
    const rewrite = (name, change) => {
      const file = path.join(copy, name);
      const text = change(readFileSync(file, "utf8"));
      writeFileSync(file, text);
      writeFileSync(file + ".gz", zlib.gzipSync(text));
    };
    const server = await serveWithSiteServer(copy);
    const phone = await launchPhone({ width: 844, height: 390 });
    const marker = () => document.querySelector('meta[name="fishbone-test-version"]')?.content || "first";
    try {
      const page = await start(phone.context, server.url);
      await keptForOffline(page);
      const first = await page.evaluate(() => navigator.serviceWorker.controller.scriptURL);
      assert.equal(await page.evaluate(marker), "first");

      // The next version appears on the server: its page carries a mark, its worker a new version.
      rewrite("index.html", (t) => t.replace("<head>", '<head><meta name="fishbone-test-version" content="next">'));
      rewrite("sw.js", (t) => t.replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"'));
      const waiting = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        for (let i = 0; i < 200 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 50));
        return registration.waiting !== null;
      });
      assert.ok(waiting, "the new version was installed beside the running one");
      // The run goes on with the version it started with: same worker, same page, same files.
      await frames(page, 30);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL), first);
      assert.equal(await page.evaluate(() => window.fishbonePage.state), "playing");
      const served = await page.evaluate(async () => (await (await fetch("./")).text()).includes("fishbone-test-version"));
      assert.equal(served, false, "the running version still serves its own page");
      assert.deepEqual(page.errors, []);
      await page.close();

      // The next start is the new version (the old one's last page has closed). The browser may
      // take a moment to see that the old page is gone; a start made before then is still the old
      // version's, and so is every reload of it (a reloaded page keeps its worker until it is
      // replaced), so each try is a fresh start that is closed again when it is too early.
      let next = null;
      let seen = "";
      for (let attempt = 0; attempt < 20 && seen !== "next"; ++attempt) {
        if (next) {
          await next.close();
          await new Promise((r) => setTimeout(r, 250));
        }
        next = await openPage(phone.context, server.url);
        seen = await next.evaluate(marker);
      }
      assert.equal(seen, "next", "the next start plays the new version");
      await waitInPage(next, () => window.fishbonePage.state === "ready", undefined, 60000);
      const names = await next.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith("fishbone-")));
      assert.equal(names.length, 1, "the old version's cache is gone: " + names.join());
      assert.match(names[0], /-next$/);
      assert.deepEqual(next.errors, []);
      await next.close();
    } finally {
      await phone.close();
      await server.stop();
      rmSync(copy, { recursive: true, force: true });
    }
  });

  // The files kept for offline play deleted from the page while the game runs, as a script or the
  // browser's tools may: a reload with the server stopped must either start offline or follow a
  // page that no longer said it would.
  test("the cache emptied under a running game is filled again, and the next start without the server plays", { timeout: 240000 }, async () => {
    const server = await serveWithSiteServer(site);
    const phone = await launchPhone({ width: 844, height: 390 });
    try {
      const page = await start(phone.context, server.url);
      await keptForOffline(page);
      const urls = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith("fishbone-"));
        return (await (await caches.open(names[0])).keys()).map((r) => r.url);
      });
      assert.ok(urls.some((u) => u.endsWith(".wasm")), urls.join(" "));
      await page.evaluate(() => caches.keys().then((k) => k.forEach((n) => caches.delete(n))));
      assert.ok(await poll(page, async () => (await caches.keys()).length === 0), "the caches were deleted");
      // Until the page is ready with every file kept again (a page that stops saying it is ready
      // would get there only once it has them all back); about 30 s of frames at most.
      const after =
        (await poll(
          page,
          async (list) => {
            if (window.fishbonePage.offline !== "ready") return false;
            for (const name of (await caches.keys()).filter((n) => n.startsWith("fishbone-"))) {
              const there = new Set((await (await caches.open(name)).keys()).map((r) => r.url));
              if (list.every((u) => there.has(u))) return "ready, with every file kept again";
            }
            return false;
          },
          urls,
          360,
        )) || "still ready by its word, with files missing";
      const claimed = await page.evaluate(() => window.fishbonePage.offline);
      assert.deepEqual(page.errors, []);

      // The server goes away: a page that says it is ready for offline play must start.
      await server.stop();
      let started = true;
      try {
        await page.reload();
        await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      } catch (error) {
        started = false;
      }
      assert.ok(started || claimed !== "ready", `the page said it was ready for offline play (${after}), and did not start`);
      // Here it is ready because it filled the cache again.
      assert.equal(after, "ready, with every file kept again");
      await tap(page, 400, 200);
      await waitInPage(page, () => window.fishbonePage.firstFrameAt > 0, undefined, 60000);
      for (let attempt = 0; attempt < 300 && colours(await screenshot(page), 16) <= 1; ++attempt) await frames(page, 1);
      assert.ok(colours(await screenshot(page), 16) > 1, "the game drew its menu offline");
      await screenshot(page, path.join(shots, "game-offline-after-cache-emptied.png"));
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await phone.close();
      await server.stop();
    }
  });

  test("the cache emptied: the first file of the game's asked for again fills it whole, by the worker alone", { timeout: 180000 }, async () => {
    const server = await serveWithSiteServer(site);
    const phone = await launchPhone({ width: 844, height: 390 });
    try {
      const page = await start(phone.context, server.url);
      await keptForOffline(page);
      // The page looks at the cache only while it shows: hidden, it leaves the worker to itself.
      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      const looks = await page.evaluate(() => window.fishbonePage.offlineChecks);
      const count = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith("fishbone-"));
        const n = (await (await caches.open(names[0])).keys()).length;
        await Promise.all(names.map((name) => caches.delete(name)));
        return n;
      });
      assert.ok(count >= 8, "the files kept: " + count);
      assert.equal(await page.evaluate(async () => (await fetch("manifest.webmanifest")).ok), true);
      const refilled = await poll(page, async (n) => {
        const names = (await caches.keys()).filter((name) => name.startsWith("fishbone-"));
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length === n;
      }, count, 240);
      assert.ok(refilled, "the worker kept every file again");
      assert.equal(await page.evaluate(() => window.fishbonePage.offlineChecks), looks, "the page did not look meanwhile");
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await phone.close();
      await server.stop();
    }
  });

  test("the cache emptied with the server gone: the page no longer says it plays offline", { timeout: 180000 }, async () => {
    const server = await serveWithSiteServer(site);
    const phone = await launchPhone({ width: 844, height: 390 });
    try {
      const page = await start(phone.context, server.url);
      await keptForOffline(page);
      await server.stop();
      await page.evaluate(() => caches.keys().then((k) => k.forEach((n) => caches.delete(n))));
      // The files can't be had again: the page stops saying it is ready, and says why.
      await waitInPage(page, () => window.fishbonePage.offline === "failed", undefined, 30000);
      await waitForConsole(page, /the game's files for offline play could not be kept again/);
      // And so it is: a reload without the server reaches no game.
      const reached = await page.reload().then(() => page.evaluate(() => !!window.fishbonePage), () => false);
      assert.equal(reached, false);
      await page.close();
    } finally {
      await phone.close();
      await server.stop();
    }
  });

  test("the manifest, the server's headers, and a start and a stage with the server gone", { timeout: 240000 }, async () => {
    const server = await serveWithSiteServer(site);
    const phone = await launchPhone({ width: 844, height: 390 });
    try {
      const page = await openPage(phone.context);
      await page.goto(server.url);
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);

      // The manifest: what a phone needs to put the game on its home screen, and icons that load.
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const response = await fetch(link.href);
        return { type: response.headers.get("Content-Type"), body: await response.json(), base: link.href };
      });
      assert.equal(manifest.type, "application/manifest+json");
      const m = manifest.body;
      assert.equal(m.name, "Fishbone");
      assert.ok(m.short_name && m.short_name.length <= 12, "a short name fits under an icon");
      assert.equal(m.display, "fullscreen");
      assert.equal(m.orientation, "landscape");
      assert.match(m.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(m.background_color, /^#[0-9a-f]{6}$/);
      assert.equal(new URL(m.start_url, manifest.base).href, server.url);
      const sizes = m.icons.map((icon) => icon.sizes).sort();
      assert.deepEqual(sizes, ["192x192", "512x512"]);
      for (const icon of m.icons) {
        const loaded = await page.evaluate(async (src) => {
          const img = new Image();
          img.src = src;
          await img.decode();
          return `${img.naturalWidth}x${img.naturalHeight}`;
        }, new URL(icon.src, manifest.base).href);
        assert.equal(loaded, icon.sizes, icon.src);
      }

      // The server: files named by their hash are kept for good and sent compressed; the page
      // and its service worker are checked each time.
      const headers = await page.evaluate(async () => {
        const get = async (url) => {
          const r = await fetch(url, { cache: "no-store" });
          return { cache: r.headers.get("Cache-Control"), encoding: r.headers.get("Content-Encoding"), ok: r.ok };
        };
        const game = document.querySelector("script[data-game]").dataset.game;
        return { game, wasm: await get(game.replace(/\.js$/, ".wasm")), page: await get("./"), worker: await get("sw.js") };
      });
      assert.match(headers.game, /^fishbone\.[0-9a-f]{16}\.js$/);
      assert.ok(headers.wasm.ok);
      assert.match(headers.wasm.cache, /max-age=31536000/);
      assert.match(headers.wasm.cache, /immutable/);
      assert.equal(headers.wasm.encoding, "gzip");
      assert.equal(headers.page.cache, "no-cache");
      assert.equal(headers.worker.cache, "no-cache");

      // One visit keeps the game: the service worker is ready and controls the page.
      await keptForOffline(page);
      // Every file the page fetched is in its cache, not only in the browser's own (which may
      // let files go whenever it likes).
      const offline = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith("fishbone-"));
        const cache = await caches.open(names[0]);
        const urls = (await cache.keys()).map((r) => r.url);
        const fetched = performance
          .getEntriesByType("resource")
          .map((e) => e.name.split("#")[0])
          .filter((u) => u.startsWith(location.origin) && !u.endsWith("/sw.js"));
        return { names, urls, fetched: [location.href, ...fetched] };
      });
      assert.equal(offline.names.length, 1, offline.names.join());
      for (const url of offline.fetched) assert.ok(offline.urls.includes(url), url + " is not kept for offline play");
      assert.deepEqual(page.errors, []);

      // The server goes away (not the browser's offline switch): the game starts all the same,
      // its tutorial is tapped through (its first saved progress) and stage 1 plays.
      await server.stop();
      await page.reload();
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      await tap(page, 400, 200);
      await waitInPage(page, () => window.fishbonePage.firstFrameAt > 0, undefined, 60000);
      for (let attempt = 0; attempt < 300 && colours(await screenshot(page), 16) <= 1; ++attempt) await frames(page, 1);
      await tapThroughMenuTutorial(page, " offline");
      const closed = await playStageOneAndCloseItsTutorial(page, " offline");
      assert.ok(closed, "stage 1 opened offline and its tutorial was closed");
      await screenshot(page, path.join(shots, "game-offline-stage.png"));
      assert.deepEqual(page.errors, []);

      // What was saved offline is there after another reload, still without a server.
      await page.reload();
      await waitInPage(page, () => window.fishbonePage.state === "ready", undefined, 60000);
      const kept = await stored(page);
      assert.equal(kept.firstlg, 1);
      assert.equal(kept.ttgame, 1);
      await page.close();
    } finally {
      await phone.close();
      await server.stop();
    }
  });
});
