// The service worker keeps the site for play without a network: it stores the site's files at
// its first visit and serves them from there. Each build has its own store; the new one replaces
// the old when it takes over. The build writes two constants before this source: `version`, a
// hash of the site's files, and `files`, their names, the page's own first.
'use strict';

const storeName = `ulv-${version}`;
const page = new URL('./', self.location).href;
const siteUrls = files.map((file) => new URL(file, page).href);

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(storeName)
      .then((store) => store.addAll(siteUrls))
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

// A good answer from the network is kept: it is what the store serves next time.
function kept(store, url, answer) {
  if (answer.ok && answer.type === 'basic') {
    return store.put(url, answer.clone()).then(() => answer, () => answer);
  }
  return answer;
}

// Whatever the store lacks is fetched again: after the page dropped a damaged store to mend
// itself, or where the browser let files go. The page asks for it once the game is shown, so
// that it never delays the game.
function refill() {
  return caches.open(storeName).then((store) => Promise.all(siteUrls.map((url) =>
    store.match(url).then((copy) => copy || fetch(url).then((answer) => kept(store, url, answer))))))
    .catch(() => {});
}

self.addEventListener('message', (event) => {
  if (event.data === 'refill') {
    event.waitUntil(refill());
  }
});

// The page comes from the network while there is one, so that a new build shows at once, but
// only within a few seconds: a network that takes the request and never answers (a captive
// portal, a train's tunnel) must not keep the stored game from starting. Its files, whose names
// change with their content, come from the store; one missing there is fetched and put back.
const networkPatience = 3000;

function isThePage(url) {
  const { pathname } = new URL(url);
  const own = new URL(page).pathname;
  return pathname === own || pathname === `${own}index.html`;
}

function pageFromNetworkOrStore(request) {
  const fromNetwork = fetch(request).then((answer) => (isThePage(request.url)
    ? caches.open(storeName).then((store) => kept(store, page, answer))
    : answer));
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
    store.match(request, { ignoreSearch: true }).then((copy) => copy || fetch(request).then((answer) =>
      (siteUrls.includes(request.url) ? kept(store, request, answer) : answer))));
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
