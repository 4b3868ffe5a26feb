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

// The game's own files from the cache; the configuration files (settings, remote values) from the
// network first, so an operator's change arrives, and from the cache when offline.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const name = url.pathname.split("/").pop();
  if (name === "settings.json" || name === "remote_config.json") {
    event.respondWith(fetch(event.request).then((response) => {
      if (response.ok) caches.open(CACHE).then((cache) => cache.put(event.request, response.clone()));
      return response;
    }).catch(() => caches.match(event.request).then((r) => r || new Response("", {status: 404}))));
    return;
  }
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
    .then((cached) => cached || fetch(event.request)));
});
