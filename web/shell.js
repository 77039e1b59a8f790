// The page around the game: downloads the game with a loading bar, waits for the first tap
// (which also lets the browser play sound), starts the game, and tells it when the page is
// hidden or the phone is turned upright.
//
// The game's C entry points it calls, all optional (the page works without them):
//   fishbone_pause()   the page was hidden, or the phone turned to portrait
//   fishbone_resume()  the page is visible again in landscape
// window.fishbonePage shows the page's state to tests: "loading", "ready", "playing", "error";
// .offline is "unavailable" (no secure context), "installing", "ready" or "failed";
// .pictures counts the pictures kept between visits (see window.fishbonePictures below).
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
  const portrait = window.matchMedia("(orientation: portrait)");

  const page = {
    state: "loading",
    progress: 0,      // 0..1 while the game downloads
    tappedAt: 0,      // performance.now() of the tap that started the game
    firstFrameAt: 0,  // performance.now() when the game had drawn its first frame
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
  function ready() {
    if (page.state !== "loading") return;
    // The game starts once the kept pictures are in (at once when there are none).
    pictures.loaded.then(showReady);
  }

  function showReady() {
    if (page.state !== "loading") return;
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
    start.hidden = true;
    canvas.focus({ preventScroll: true });
    // On a phone, take the whole screen and hold it in landscape where the browser allows.
    if (window.matchMedia("(pointer: coarse)").matches && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
    try {
      Module.callMain(Module.arguments || []);
    } catch (error) {
      // emscripten_set_main_loop leaves main by throwing "unwind"; that is not a failure.
      if (error !== "unwind" && !(error && error.name === "ExitStatus")) {
        fail(error && error.message ? error.message : error);
        return;
      }
    }
    resumeAudio();
    updatePause();
  }
  start.addEventListener("click", begin);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") begin(event);
  });

  // ----- the game's module -------------------------------------------------------------------
  window.Module = Object.assign(window.Module || {}, {
    canvas: canvas,
    // The game's data file sits beside its script, with the same name (hashed by the build).
    locateFile: (file, prefix) => (file.endsWith(".data") ? gameScript.replace(/\.js$/, ".data") : prefix + file),
    noInitialRun: true,        // main runs on the first tap, so sound may start at once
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
  page.offline = "unavailable";
  if ("serviceWorker" in navigator && window.isSecureContext) {
    page.offline = "installing";
    navigator.serviceWorker
      .register("sw.js")
      .then(() => navigator.serviceWorker.ready)
      .then(() => { page.offline = "ready"; })
      .catch((error) => {
        page.offline = "failed";
        console.warn("fishbone: the game can't be kept for offline play: " + error);
      });
  }

  showProgress();
  const game = document.createElement("script");
  game.src = gameScript;
  game.async = true;
  game.onerror = () => fail("could not download " + gameScript);
  document.body.appendChild(game);
})();
