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

// The page comes from the network while there is one, so that a new build shows at once, but
// only within a few seconds: a network that takes the request and never answers (a captive
// portal, a train's tunnel) must not keep the stored game from starting. Its files, whose names
// change with their content, come from the store; one missing there is fetched and put back.
const networkPatience = 3000;

function pageFromNetworkOrStore(request) {
  const fromNetwork = fetch(request);
  const stored = () => caches.open(storeName).then((store) => store.match(page));
  const inTime = new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error('no answer in time')), networkPatience);
  });
  return Promise.race([fromNetwork, inTime])
    .catch(() => stored().then((copy) => copy || fromNetwork))
    .catch(() => Response.error());
}

function fileFromStoreOrNetwork(request) {
  return caches.open(storeName).then((store) =>
    store.match(request, { ignoreSearch: true }).then((copy) => copy || fetch(request).then((answer) => {
      if (answer.ok && files.some((file) => new URL(file, page).href === request.url)) {
        store.put(request, answer.clone());
      }
      return answer;
    })));
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(request.mode === 'navigate'
    ? pageFromNetworkOrStore(request)
    : fileFromStoreOrNetwork(request));
});
