// The offline copy: after the first visit the service worker keeps the site, where the browser
// has service workers and the site is served (not opened as a file); without it the page works
// as ever. A file that did not load may be a damaged copy in that store, which would be served
// again at every reload until the next build: the store goes and the page loads once more from
// the network, before it gives up.

// Set while that second try runs, so that it is not tried a third time.
const mendingKey = 'ulv-mending';

function storage() {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

function mending() {
  try {
    return storage()?.getItem(mendingKey) ?? null;
  } catch {
    return null;
  }
}

function markMending(on) {
  try {
    if (on) {
      storage()?.setItem(mendingKey, 'tried');
    } else {
      storage()?.removeItem(mendingKey);
    }
  } catch {
    // Without storage a second try could not tell it is the second: there is none.
  }
}

// The game is shown: the worker fetches whatever its store lacks only now, so that it never
// delays the menu, and a later failure may be mended again.
export function keepForOffline() {
  markMending(false);
  if ('serviceWorker' in navigator && window['isSecureContext']) {
    navigator.serviceWorker.register('ulv-sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => registration.active?.postMessage('refill'))
      .catch(() => {});
  }
}

// True when the page reloads to mend itself; false when it has tried that already, or cannot.
export async function mendByReload() {
  if (mending() !== null || !('caches' in window) || storage() === null) {
    markMending(false);
    return false;
  }
  markMending(true);
  try {
    const names = await window.caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('ulv-')).map((name) => window.caches.delete(name)));
  } catch {
    // No store to drop, or none to be reached: it fails as it is.
    markMending(false);
    return false;
  }
  if (mending() === null) {
    return false;
  }
  window.location.reload();
  return true;
}
