// The game's service worker: keeps this version of the game (every file of its page) in the
// browser's cache, so that the page starts and plays with the network off after one visit.
//
// scripts/build-web.sh writes the version and the list of files below. A new version is
// installed beside the running one and takes over only once every page of the old one has
// closed: a game is never swapped in the middle of a run, and the next start is the new one.
//
// The cache can be emptied while the game runs (the browser's tools, a page script). The page
// looks at it every few seconds (web/shell.js) and asks for the missing files again ("refill"),
// and a request this worker can't answer from the cache refills it too: the next start without
// the network finds every file again, or the page no longer says it would.
"use strict";

const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "fishbone-" + VERSION;
// Every file of this version by its full address, as the cache keeps it.
const URLS = FILES.map((file) => new URL(file, self.location.href).href);
const PAGE = new URL("./", self.location.href).href;
// The names, carrying their content's hash, that this version's page names (its script and
// style): a page from the server that doesn't name them all is another version's.
const NAMED = FILES.filter((file) => /\.[0-9a-f]{16}\.(js|css)$/.test(file));

self.addEventListener("install", (event) => {
  // Everything or nothing: a version missing a file would not start offline.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("fishbone-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

/** The files of this version the cache is missing, by their addresses. */
async function missing() {
  if (!(await caches.has(CACHE))) return URLS.slice();
  const cache = await caches.open(CACHE);
  const kept = new Set((await cache.keys()).map((request) => request.url));
  return URLS.filter((url) => !kept.has(url));
}

/** The file at url from the server, when it is this version's. */
async function download(url) {
  // The page is asked of the server itself (the browser's own cache may hold an older one).
  const isPage = url === PAGE || url.endsWith("/index.html");
  const response = await fetch(url, { cache: isPage ? "no-cache" : "default" });
  if (!response.ok) throw new Error(url + ": " + response.status);
  if (isPage) {
    const text = await response.clone().text();
    const other = NAMED.find((name) => !text.includes(name));
    if (other) throw new Error("the server has another version of the game now (its page does not name " + other + ")");
  }
  return response;
}

// One refill at a time: every caller waits for the same one.
let refilling = null;

/** Puts every missing file back in the cache; resolves once the cache is whole, rejects when it can't be. */
function refill() {
  if (!refilling) {
    refilling = (async () => {
      const absent = await missing();
      if (absent.length === 0) return;
      const responses = await Promise.all(absent.map(download));
      // Only once every file came: a cache missing some would be as good as none, and the files
      // that came are kept by the browser's own cache for the next try.
      const cache = await caches.open(CACHE);
      await Promise.all(absent.map((url, i) => cache.put(url, responses[i])));
    })().finally(() => {
      refilling = null;
    });
  }
  return refilling;
}

self.addEventListener("message", (event) => {
  const ask = event.data || {};
  const reply = (answer) => event.ports[0] && event.ports[0].postMessage(answer);
  if (ask.type === "files") {
    reply({ cache: CACHE, urls: URLS });
  } else if (ask.type === "refill") {
    event.waitUntil(
      refill().then(
        () => reply({ offline: "ready" }),
        (error) => reply({ offline: "failed", problem: String(error && error.message ? error.message : error) }),
      ),
    );
  }
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, however it is asked for, is this version's index.html.
  const key = request.mode === "navigate" ? PAGE : request.url;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: request.mode === "navigate" }).then((kept) => {
        if (kept) return kept;
        // A file of ours that isn't kept: the cache was emptied, so it is filled again.
        if (URLS.includes(key)) event.waitUntil(refill().catch(() => {}));
        return fetch(request);
      }),
    ),
  );
});
