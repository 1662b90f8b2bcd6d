// The bridge to the game: ulv.js and ulv.wasm, the same program as on a terminal. The page hands
// it a host object, and the game calls it to write, to read a line, to wait at a pause, to offer
// a question's options and to end. Its property names are quoted, as the game names them.

const encoder = new TextEncoder();

// The game's script, loaded beside this one: settles once it has run, or failed to arrive.
export function gameScriptLoaded(script) {
  return new Promise((resolve) => {
    if (typeof globalThis['createUlv'] === 'function') {
      resolve(true);
      return;
    }
    script.addEventListener('load', () => resolve(typeof globalThis['createUlv'] === 'function'));
    script.addEventListener('error', () => resolve(false));
  });
}

// The game's code compiled once the first game runs, for every game after it: a take-back or
// "Neu beginnen" then starts at once, without fetching and compiling the .wasm again. The first
// game loads it as the runtime does, with the runtime's own fallbacks and failures.
let compiledGame = null;

function compileForLater(wasmUrl) {
  compiledGame ??= WebAssembly.compileStreaming(fetch(wasmUrl)).catch(() => {
    compiledGame = null;
    return null;
  });
}

// The runtime's hook for a game started from the compiled code; `fail` when it cannot start.
function fromCompiled(compiled, fail) {
  return (imports, receiveInstance) => {
    WebAssembly.instantiate(compiled, imports).then((instance) => receiveInstance(instance, compiled), fail);
    return {};
  };
}

// Starts one game. `page` takes what the game does: `write(bytes)`, `nextLine()` (a line, or a
// promise of one), `waitForKey()` (undefined when no wait is needed, or a promise), `offer(o)`,
// `withdrawOffer()`, `gameOver()`, and `failed(hasWritten)` when the game could not run or
// stopped.
// The page takes every byte and its reads never fail, so the game has no failure to report here
// (no `{failure}` and no gameFailed, which the node launcher has for its streams).
export function startGame({ wasmUrl, page }) {
  let current = true;
  let hasWritten = false;
  let failed = false;
  // What the player entered and the game has not read yet, in order.
  const pending = [];

  const never = new Promise(() => {});
  const ifCurrent = (action) => (...parameters) => (current ? action(...parameters) : undefined);

  function take(capacity) {
    const next = pending[0];
    if (next.length <= capacity) {
      pending.shift();
      return next;
    }
    pending[0] = next.subarray(capacity);
    return next.subarray(0, capacity);
  }

  async function read(capacity) {
    if (pending.length === 0) {
      const line = await page.nextLine();
      if (!current) {
        return never;
      }
      pending.push(encoder.encode(`${line}\n`));
    }
    return take(capacity);
  }

  // The runtime aborts on a .wasm it could not load, too: that is a failed load. It may say so
  // twice, by its abort and by its promise.
  const fail = () => {
    if (current && !failed) {
      failed = true;
      page.failed(hasWritten);
    }
  };

  const host = {
    // The page is where the player reads, and it shows UTF-8.
    'terminal': true,
    'locale': 'C.UTF-8',
    'write': (bytes) => {
      hasWritten = true;
      if (current) {
        page.write(bytes);
      }
      return true;
    },
    'read': (capacity) => (current ? read(capacity) : never),
    'waitForKey': () => (current ? page.waitForKey() : never),
    'offer': ifCurrent((offered) => page.offer({
      options: [...offered['options']].map((option) => ({ typed: String(option['typed']) })),
      linesAfter: Number(offered['linesAfter']),
    })),
    'withdrawOffer': ifCurrent(() => page.withdrawOffer()),
    'gameOver': ifCurrent(() => page.gameOver()),
  };

  const launch = (compiled) => {
    if (!current) {
      return;
    }
    const settings = {
      'ulvHost': host,
      'locateFile': (name) => (name.endsWith('.wasm') ? wasmUrl : name),
      'onAbort': fail,
    };
    if (compiled) {
      settings['instantiateWasm'] = fromCompiled(compiled, fail);
    }
    globalThis['createUlv'](settings).then(() => compileForLater(wasmUrl), fail);
  };
  if (compiledGame) {
    compiledGame.then(launch);
  } else {
    launch(null);
  }

  return {
    // A game left behind by "Neu beginnen" never writes into the next one.
    leave() {
      current = false;
    },
  };
}
