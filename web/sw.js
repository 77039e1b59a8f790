// The game's service worker: keeps this version of the game (every file of its page) in the
// browser's cache, so that the page starts and plays with the network off after one visit.
//
// scripts/build-web.sh writes the version and the list of files below. A new version is
// installed beside the running one and takes over only once every page of the old one has
// closed: a game is never swapped in the middle of a run, and the next start is the new one.
"use strict";

const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "fishbone-" + VERSION;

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

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, however it is asked for, is this version's index.html.
  const key = request.mode === "navigate" ? new URL("./", self.location.href).href : request.url;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: request.mode === "navigate" }).then((kept) => kept || fetch(request)),
    ),
  );
});
