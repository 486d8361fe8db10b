// Keeps the game in the browser, so that after the first visit it loads and plays with no
// network. The site's files go into a cache named after their version, a hash of their bytes
// that the build writes in below: a new version is a new worker, which fills a cache of its own
// and then drops the old one.
//
// Whenever the server answers, the page gets its files from it (revalidated, so that a visit
// after a new version runs the new one, its files all of one version); the cache answers only
// when the network does not. The cache holds only what this worker put there, so it is always
// one version's files, whole.
var VERSION = '@VERSION@';
var CACHE = 'velmora-' + VERSION;
var FILES = ['./', 'index.html', 'velmora.js', 'velmora.wasm', 'solver-worker.js', 'manifest.webmanifest',
             'icons/velmora-16.png', 'icons/velmora-32.png', 'icons/velmora-48.png',
             'icons/velmora-64.png', 'icons/velmora-128.png', 'icons/velmora-192.png',
             'icons/velmora-256.png', 'icons/velmora-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: 'no-cache'}); }));
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('velmora-') === 0 && name !== CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'}).catch(function() {
    return caches.open(CACHE).then(function(cache) {
      return cache.match(request, {ignoreSearch: true}).then(function(kept) {
        return kept || Response.error();
      });
    });
  }));
});
