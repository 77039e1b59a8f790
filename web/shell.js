// The page around the game: downloads the game with a loading bar, starts it as soon as it is
// in (the game builds its first scene and draws its pictures, but runs no frame), waits for the
// first tap (which also lets the browser play sound), then lets the game play, and tells it when
// the page is hidden or the phone is turned upright.
//
// The game's C entry points it calls, all optional (the page works without them):
//   fishbone_play()    the player tapped TAP TO PLAY: the game's frames may come. A game without
//                      it is started (main) on that tap instead.
//   fishbone_pause()   the page was hidden, or the phone turned to portrait
//   fishbone_resume()  the page is visible again in landscape
// window.fishbonePage shows the page's state to tests: "loading", "waiting" (loaded, but the game
// is open in another tab), "ready", "playing", "error"; .tab is "asking" (waiting for an answer),
// "elsewhere" or "ours" (see "one tab plays" below), .tabGuard "locks", "channel" or "none", how
// the tabs agree, and .tabHeard counts the times the tab that plays was heard (the channel only);
// .offline is "unavailable" (no secure context), "installing", "ready" or "failed";
// .pictures counts the pictures kept between visits (see window.fishbonePictures below);
// .picturesReady turns true once the game has drawn every picture its first screen shows, so that
// a tap then shows that screen at once (the game sets it).
"use strict";

(function () {
  const script = document.currentScript;
  const gameScript = (script && script.dataset.game) || "fishbone.js";
  const wasmFile = gameScript.replace(/\.js$/, "") + ".wasm";

  const canvas = document.getElementById("canvas");
  const start = document.getElementById("start");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const loadingText = document.getElementById("loading-text");
  const play = document.getElementById("play");
  const problem = document.getElementById("problem");
  const elsewhere = document.getElementById("elsewhere");
  const portrait = window.matchMedia("(orientation: portrait)");

  const page = {
    state: "loading",
    progress: 0,      // 0..1 while the game downloads
    tappedAt: 0,      // performance.now() of the tap that started the game
    firstFrameAt: 0,  // performance.now() when the game had drawn its first frame
    mainAt: 0,        // performance.now() when the game's main ran (before the tap, for a game that can)
    picturesReady: false,
    pauses: 0,        // how many times the game was told to pause
    resumes: 0,
    problem: "",
  };
  window.fishbonePage = page;

  function setState(state) {
    page.state = state;
    start.dataset.state = state;
  }

  // ----- no scrolling, zooming, selecting or context menu -----------------------------------
  const stop = (event) => event.preventDefault();
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop, { passive: false });   // pinch on iOS Safari
  document.addEventListener("gesturechange", stop, { passive: false });
  document.addEventListener("dblclick", stop, { passive: false });
  document.addEventListener("contextmenu", stop);
  document.addEventListener("selectstart", stop);
  document.addEventListener("dragstart", stop);
  document.addEventListener("wheel", (event) => { if (event.ctrlKey) event.preventDefault(); }, { passive: false });

  // ----- the loading bar ---------------------------------------------------------------------
  // Bytes of the .wasm (counted here) and of a preloaded data file (reported by the game's
  // loader through setStatus), so one bar covers both.
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };

  function megabytes(bytes) {
    return (bytes / (1024 * 1024)).toFixed(1) + " MB";
  }

  function showProgress() {
    const loaded = parts.wasm.loaded + parts.data.loaded;
    const total = parts.wasm.total + parts.data.total;
    const known = parts.wasm.total > 0;
    loading.classList.toggle("unknown", !known);
    if (known && total > 0) {
      page.progress = Math.min(1, loaded / total);
      fill.style.width = (page.progress * 100).toFixed(1) + "%";
      loading.setAttribute("aria-valuenow", String(Math.round(page.progress * 100)));
      loadingText.textContent = "Loading… " + megabytes(loaded) + " of " + megabytes(total);
    } else {
      loadingText.textContent = loaded > 0 ? "Loading… " + megabytes(loaded) : "Loading…";
    }
  }

  // Downloads the .wasm, counting bytes as they arrive. A compressed response's length is not
  // the number of bytes read, so then the bar only sweeps.
  async function downloadWasm(url) {
    const response = await fetch(url, { credentials: "same-origin" });
    if (!response.ok) throw new Error("could not download " + url + " (" + response.status + ")");
    const encoded = response.headers.get("Content-Encoding");
    const length = Number(response.headers.get("Content-Length"));
    if (!encoded && length > 0) parts.wasm.total = length;
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      parts.wasm.loaded = whole.byteLength;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      parts.wasm.loaded += value.byteLength;
      showProgress();
    }
    const bytes = new Uint8Array(parts.wasm.loaded);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.byteLength;
    }
    parts.wasm.total = parts.wasm.loaded;
    showProgress();
    return bytes.buffer;
  }

  function fail(text) {
    if (page.state === "error") return;
    setState("error");
    page.problem = String(text);
    start.hidden = false;
    loading.hidden = true;
    play.hidden = true;
    problem.hidden = false;
    problem.textContent = "The game could not start: " + page.problem;
  }

  // ----- audio: the browser lets sound play only after a tap ---------------------------------
  function resumeAudio() {
    const contexts = [];
    if (window.Module && Module.SDL2 && Module.SDL2.audioContext) contexts.push(Module.SDL2.audioContext);
    for (const context of contexts) {
      if (context.state !== "running" && context.resume) context.resume().catch(() => {});
    }
  }
  for (const type of ["pointerup", "touchend", "keydown"]) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  // ----- pausing when hidden or upright ------------------------------------------------------
  function callGame(name) {
    const entry = window.Module && Module["_" + name];
    if (typeof entry !== "function") return false;
    try {
      entry();
    } catch (error) {
      console.warn("fishbone: " + name + " failed: " + error);
    }
    return true;
  }

  let paused = false;
  function updatePause() {
    if (page.state !== "playing") return;
    const shouldPause = document.visibilityState === "hidden" || portrait.matches;
    if (shouldPause === paused) return;
    paused = shouldPause;
    if (paused) {
      page.pauses += 1;
      callGame("fishbone_pause");
    } else {
      page.resumes += 1;
      resumeAudio();
      callGame("fishbone_resume");
    }
  }
  document.addEventListener("visibilitychange", updatePause);
  window.addEventListener("pagehide", updatePause);
  window.addEventListener("pageshow", updatePause);
  if (portrait.addEventListener) portrait.addEventListener("change", updatePause);
  else if (portrait.addListener) portrait.addListener(updatePause);

  // ----- pictures kept between visits --------------------------------------------------------
  // The game hands each picture it draws to window.fishbonePictures
  // (src/platform/render/browser_picture_cache.h), which compresses it in the background and
  // writes it to IndexedDB; on the next visit every kept picture of the same art version is read
  // back, still compressed, before the game starts, and given to the game when it asks for it
  // instead of drawing it. Without IndexedDB or CompressionStream nothing is kept.
  const pictures = (function () {
    const DB = "fishbone-pictures", STORE = "pictures", VERSION_KEY = "fishbone.pictures.version";
    const kept = new Map();  // "VERSION/NAME@DETAIL" → { data: zlib bytes, sum: checksum }
    const counts = { read: 0, given: 0, handed: 0, written: 0, failed: 0 };
    page.pictures = counts;
    let version = "";
    let db = null;
    const queue = [];
    let writing = false;

    function request(r) {
      return new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
    }
    function lastVersion() {
      try {
        return localStorage.getItem(VERSION_KEY) || "";
      } catch (error) {
        return "";
      }
    }
    async function load() {
      if (!window.indexedDB || typeof CompressionStream !== "function") return;
      const open = indexedDB.open(DB, 1);
      open.onupgradeneeded = () => open.result.createObjectStore(STORE);
      db = await request(open);
      const prefix = lastVersion() + "/";
      if (prefix === "/") return;
      const store = db.transaction(STORE, "readonly").objectStore(STORE);
      const range = IDBKeyRange.bound(prefix, prefix + "\uffff");
      const [keys, values] = await Promise.all([request(store.getAllKeys(range)), request(store.getAll(range))]);
      keys.forEach((key, i) => {
        const v = values[i];
        if (v && v.data instanceof Uint8Array) kept.set(key, v);
      });
      counts.read = kept.size;
    }
    // Never held up for long: a browser whose IndexedDB hangs starts the game without it.
    const loaded = Promise.race([
      load().catch((error) => {
        db = null;
        console.warn("fishbone: no pictures kept from before: " + error);
      }),
      new Promise((resolve) => setTimeout(resolve, 1500)),
    ]);

    async function writeQueued() {
      if (writing) return;
      writing = true;
      while (queue.length > 0 && db) {
        const { key, pixels, sum } = queue.shift();
        try {
          const zipped = new Response(new Blob([pixels]).stream().pipeThrough(new CompressionStream("deflate")));
          const data = new Uint8Array(await zipped.arrayBuffer());
          const tx = db.transaction(STORE, "readwrite");
          tx.objectStore(STORE).put({ data: data, sum: sum }, key);
          await new Promise((resolve, reject) => {
            tx.oncomplete = resolve;
            tx.onerror = tx.onabort = () => reject(tx.error);
          });
          counts.written += 1;
        } catch (error) {
          counts.failed += 1;
          if (counts.failed === 1) console.warn("fishbone: a picture could not be kept: " + error);
        }
      }
      writing = false;
    }

    // The calls the game makes.
    return {
      loaded: loaded,
      // The game's art version: pictures of any other are removed.
      open(current) {
        version = String(current);
        try {
          localStorage.setItem(VERSION_KEY, version);
        } catch (error) {}
        for (const key of kept.keys()) if (!key.startsWith(version + "/")) kept.delete(key);
        if (!db) return;
        try {
          const store = db.transaction(STORE, "readwrite").objectStore(STORE);
          const walk = store.openKeyCursor();
          walk.onsuccess = () => {
            const at = walk.result;
            if (!at) return;
            if (typeof at.key !== "string" || !at.key.startsWith(version + "/")) store.delete(at.primaryKey);
            at.continue();
          };
        } catch (error) {
          console.warn("fishbone: the pictures of before could not be removed: " + error);
        }
      },
      peek(key) {
        return kept.get(key) || null;
      },
      take(key) {
        const entry = kept.get(key) || null;
        if (entry) {
          kept.delete(key);
          counts.given += 1;
        }
        return entry;
      },
      put(key, pixels, sum) {
        if (!db) return;
        counts.handed += 1;
        queue.push({ key: key, pixels: pixels, sum: sum });
        writeQueued();
      },
    };
  })();
  window.fishbonePictures = pictures;

  // ----- starting ----------------------------------------------------------------------------
  let loaded = false;  // the game's code and the kept pictures are in
  let mainRan = false;

  /** Runs the game's main; false (and the page says why) when it failed. */
  function runMain() {
    mainRan = true;
    page.mainAt = performance.now();
    try {
      Module.callMain(Module.arguments || []);
    } catch (error) {
      // emscripten_set_main_loop leaves main by throwing "unwind"; that is not a failure.
      if (error !== "unwind" && !(error && error.name === "ExitStatus")) {
        fail(error && error.message ? error.message : error);
        return false;
      }
    }
    return true;
  }

  /** Whether the game waits for fishbone_play before its first frame, so main may run at once. */
  function startsBeforeTheTap() {
    return typeof (window.Module && Module._fishbone_play) === "function";
  }
  function ready() {
    if (page.state !== "loading") return;
    // The game starts once the kept pictures are in (at once when there are none), and only in
    // the tab that plays (see "one tab plays" below).
    pictures.loaded.then(() => {
      loaded = true;
      settle();
    });
  }

  // TAP TO PLAY once everything is in and this tab plays; while another tab plays, the notice.
  function settle() {
    if (!loaded || (page.state !== "loading" && page.state !== "waiting")) return;
    if (page.tab === "ours") {
      showReady();
    } else {
      setState("waiting");
      loading.hidden = true;
    }
  }

  function showReady() {
    if (page.state !== "loading" && page.state !== "waiting") return;
    // Only the tab that plays gets here, so a second tab never runs the game's main. The game
    // builds its menu and draws its pictures while the player reads TAP TO PLAY.
    if (!mainRan && startsBeforeTheTap() && !runMain()) return;
    setState("ready");
    page.progress = 1;
    fill.style.width = "100%";
    loading.hidden = true;
    play.hidden = false;
  }

  function begin(event) {
    if (page.state !== "ready") return;
    if (event) event.preventDefault();
    page.tappedAt = performance.now();
    setState("playing");
    // The start screen stays until the game's first frame replaces it (at once when its
    // pictures are drawn already, else as soon as they are).
    if (mainRan && page.firstFrameAt === 0) play.hidden = true;
    else start.hidden = true;
    canvas.focus({ preventScroll: true });
    // On a phone, take the whole screen and hold it in landscape where the browser allows.
    if (window.matchMedia("(pointer: coarse)").matches && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
    // The sound is let play in the tap's own handler, as browsers ask.
    if (mainRan) {
      resumeAudio();
      callGame("fishbone_play");
    } else {
      if (!runMain()) return;
      resumeAudio();
    }
    updatePause();
  }
  // Called by the game after its first frame.
  page.firstFrameShown = () => {
    if (page.state === "playing") start.hidden = true;
  };
  start.addEventListener("click", begin);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") begin(event);
  });

  // ----- one tab plays ------------------------------------------------------------------------
  // Each save writes the whole stored progress, so a second tab of the game, playing on what it
  // read when it opened, would write over what the first one saved since. The tab that holds the
  // game's lock plays; any other one says that the game is open in another tab and never starts
  // the game (so it writes nothing), until the one that plays is closed: then it starts as usual.
  // The lock is a Web Lock held for the page's life; a browser without Web Locks (they need a
  // secure page) agrees over a BroadcastChannel instead.
  (function () {
    const LOCK = "fishbone.game";
    page.tab = "asking";
    page.tabGuard = "none";
    page.tabHeard = 0;
    const forever = new Promise(() => {});

    function take() {
      if (page.tab === "ours") return;
      page.tab = "ours";
      elsewhere.hidden = true;
      settle();
    }
    function wait() {
      if (page.tab === "ours") return;
      page.tab = "elsewhere";
      settle();
      // A reload asks before the page it replaces has let the game go: the notice waits a moment,
      // so that it never flashes up then.
      if (elsewhere.hidden) {
        setTimeout(() => {
          if (page.tab !== "ours") elsewhere.hidden = false;
        }, 300);
      }
    }

    function byLocks() {
      page.tabGuard = "locks";
      const hold = () => {
        take();
        return forever;
      };
      return navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        wait();
        // Queued: granted when the tab that holds it is closed.
        navigator.locks.request(LOCK, hold).catch((error) => console.warn("fishbone: " + error));
        return null;
      });
    }

    // Without Web Locks: the tab that plays says so ("mine") every second and whenever another
    // tab asks to play ("claim"). A tab that asks plays unless, within a second, the tab that
    // plays answers or another one asks with a lower number; a waiting tab asks again when the one
    // that plays says it is closing ("free"), or when it has not heard from it for three seconds.
    function byChannel() {
      page.tabGuard = "channel";
      const channel = new BroadcastChannel(LOCK);
      const me = Math.random();
      let since = 0;           // Date.now() when this tab began to play
      let heard = -Infinity;   // performance.now() when the tab that plays was last heard
      let claiming = null;     // the timer of this tab's claim
      const say = (type) => channel.postMessage({ type: type, id: me, since: since });
      function claim() {
        if (page.tab === "ours" || claiming) return;
        page.tab = "asking";
        say("claim");
        claiming = setTimeout(() => {
          claiming = null;
          since = Date.now();
          // Said before taking: taking starts the game, which holds this page a while, and a tab
          // whose own claim runs out meanwhile must have heard that this one plays.
          say("mine");
          take();
        }, 1000);
      }
      function yieldTo() {
        clearTimeout(claiming);
        claiming = null;
        wait();
      }
      channel.onmessage = (event) => {
        const message = event.data || {};
        if (page.tab === "ours") {
          if (message.type === "claim") say("mine");
          // Two tabs playing: this one went unheard for a while (a page the browser froze) and the
          // other took over, so its progress is the newer. This one starts again, and waits.
          else if (message.type === "mine" && (message.since > since || (message.since === since && message.id < me)))
            location.reload();
        } else if (message.type === "mine") {
          heard = performance.now();
          page.tabHeard += 1;
          yieldTo();
        } else if (message.type === "claim" && claiming && message.id < me) {
          yieldTo();
        } else if (message.type === "free") {
          heard = -Infinity;
          claim();
        }
      };
      setInterval(() => {
        if (page.tab === "ours") say("mine");
        else if (performance.now() - heard > 3000) claim();
      }, 1000);
      window.addEventListener("pagehide", () => {
        if (page.tab === "ours") say("free");
      });
      // A page the browser kept for going back let the game go when it was left: it asks anew.
      window.addEventListener("pageshow", (event) => {
        if (event.persisted) location.reload();
      });
      claim();
    }

    try {
      if (navigator.locks && typeof navigator.locks.request === "function") {
        byLocks().catch((error) => {
          console.warn("fishbone: no Web Lock for the game (" + error + "), so the tabs agree by message");
          if (page.tab !== "ours") byChannel();
        });
      } else if (typeof BroadcastChannel === "function") {
        byChannel();
      } else {
        take();  // nothing to agree with: this tab plays
      }
    } catch (error) {
      console.warn("fishbone: the tabs cannot agree which one plays (" + error + "), so this one does");
      take();
    }
  })();

  // ----- the game's module -------------------------------------------------------------------
  window.Module = Object.assign(window.Module || {}, {
    canvas: canvas,
    // The game's data file sits beside its script, with the same name (hashed by the build).
    locateFile: (file, prefix) => (file.endsWith(".data") ? gameScript.replace(/\.js$/, ".data") : prefix + file),
    noInitialRun: true,        // main runs once the page knows this tab plays (see showReady)
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // The loader reports a preloaded data file as "Downloading data... (12345/67890)".
      const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (counts) {
        parts.data.loaded = Number(counts[1]);
        parts.data.total = Number(counts[2]);
        showProgress();
      }
    },
    instantiateWasm: (imports, received) => {
      downloadWasm(wasmFile)
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => received(result.instance, result.module))
        .catch((error) => fail(error && error.message ? error.message : error));
      return {};   // the exports arrive later, through received()
    },
    onRuntimeInitialized: ready,
    onAbort: (what) => fail(what),
  });

  window.addEventListener("error", (event) => {
    if (page.state === "loading") fail(event.message || "a script failed");
  });

  if (typeof WebAssembly !== "object") {
    fail("this browser cannot run WebAssembly.");
    return;
  }
  // ----- installing and playing offline --------------------------------------------------------
  // The service worker keeps the game for the next start without the network (it needs a
  // secure context: https, or this machine). page.offline tells tests where it is.
  // The kept files can go while the game runs (the browser's tools, a script emptying the cache):
  // every few seconds while the page shows, the page looks whether the cache still holds every
  // file the worker keeps, and if not, says it is no longer ready and has the worker fetch them
  // again ("installing" until they are all back, "failed" when they can't be had).
  // page.offlineChecks counts the looks.
  page.offline = "unavailable";
  page.offlineChecks = 0;
  if ("serviceWorker" in navigator && window.isSecureContext) {
    page.offline = "installing";
    navigator.serviceWorker
      .register("sw.js")
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => {
        page.offline = "ready";
        keepLooking(registration);
      })
      .catch((error) => {
        page.offline = "failed";
        console.warn("fishbone: the game can't be kept for offline play: " + error);
      });
  }

  /** Asks a service worker something; resolves with its answer. */
  function ask(worker, question) {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data || {});
      worker.postMessage(question, [channel.port2]);
    });
  }

  function keepLooking(registration) {
    let kept = null;   // { worker, cache, urls }: what the worker that serves this page keeps
    let looking = false;
    async function look() {
      // The worker that serves this page (the one a reload goes to while this page is open).
      const worker = navigator.serviceWorker.controller || registration.active;
      if (looking || !worker || document.visibilityState === "hidden") return;
      looking = true;
      try {
        if (!kept || kept.worker !== worker) kept = { worker: worker, ...(await ask(worker, { type: "files" })) };
        let whole = await caches.has(kept.cache);
        if (whole) {
          const cache = await caches.open(kept.cache);
          const there = new Set((await cache.keys()).map((request) => request.url));
          whole = kept.urls.every((url) => there.has(url));
        }
        if (!whole) {
          page.offline = "installing";
          const answer = await ask(worker, { type: "refill" });
          page.offline = answer.offline === "ready" ? "ready" : "failed";
          if (answer.offline !== "ready") {
            console.warn("fishbone: the game's files for offline play could not be kept again: " + answer.problem);
          }
        } else {
          page.offline = "ready";
        }
      } catch (error) {
        console.warn("fishbone: the game's files for offline play could not be looked at: " + error);
      } finally {
        looking = false;
        page.offlineChecks += 1;
      }
    }
    setInterval(look, 3000);
    document.addEventListener("visibilitychange", look);
  }

  showProgress();
  const game = document.createElement("script");
  game.src = gameScript;
  game.async = true;
  game.onerror = () => fail("could not download " + gameScript);
  document.body.appendChild(game);
})();
