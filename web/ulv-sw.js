// The service worker keeps the site for play without a network: it stores the site's files at
// its first visit and serves them from there. Each build has its own store (the version is a
// hash of the files, written in at build time); the new one replaces the old when it takes over.
'use strict';

const version = 'ULV_VERSION';
const files = ULV_FILES;
const storeName = `ulv-${version}`;
const page = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(storeName)
      .then((store) => store.addAll(files.map((file) => new URL(file, page).href)))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('ulv-') && name !== storeName)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page comes from the network while there is one, so that a new build shows at once; its
// files, whose names change with their content, come from the store.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() =>
      caches.open(storeName).then((store) => store.match(page)).then((stored) => stored ||
        Response.error())));
    return;
  }
  event.respondWith(
    caches.open(storeName)
      .then((store) => store.match(request, { ignoreSearch: true }))
      .then((stored) => stored || fetch(request)),
  );
});
