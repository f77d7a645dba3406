// The service worker: this build's files in one cache named by the build's version, served
// from there, so the game starts offline. A new build installs its whole set into a new cache
// before it takes over, then drops the old ones: a page and its program always come from the
// same build, since the page names the program's files by their content's hash.
'use strict';
const version = '/*VERSION*/dev/*END*/';
const files = /*FILES*/['./', 'index.html']/*END*/;
const cacheName = `gatehold-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      // Past the browser's HTTP cache, so that the set is this build's and nothing older.
      await cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));
    } catch (error) {
      await caches.delete(cacheName);  // no half set; the old worker stays in charge
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('gatehold-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page's address may carry options (?scene=1&seed=7): it is the same page.
    const cached = request.mode === 'navigate'
      ? await cache.match('index.html')
      : await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
