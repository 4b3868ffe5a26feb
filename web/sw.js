// Keeps the page's files so that after the first visit the game starts with no network. The build
// writes the list and the version (a hash of the files) below; a new version replaces the cache.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "pyramid-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("pyramid-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache. The configuration files (settings, remote values) too, as
// the last visit got them, while a fresh copy is fetched for the next start: a change an operator
// makes applies from the start after the one that fetched it, and a start never waits on it.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const name = url.pathname.split("/").pop();
  if (name === "settings.json" || name === "remote_config.json") {
    const fresh = fetch(event.request).then((response) => {
      const kept = response.ok ? response.clone() : new Response("", {status: 404});
      return caches.open(CACHE).then((cache) => cache.put(event.request, kept)).then(() => response);
    });
    event.respondWith(caches.match(event.request, {ignoreSearch: true}).then((cached) => {
      if (!cached) return fresh.catch(() => new Response("", {status: 404}));
      event.waitUntil(fresh.catch(() => {}));
      return cached;
    }));
    return;
  }
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
    .then((cached) => cached || fetch(event.request)));
});
