#!/usr/bin/env node
// Plays a web build of the game on this process's standard input and output, exactly as the
// console game plays on them: code page 850 on a file or a pipe, on a terminal the letters its
// locale asks for (the game picks them from what this host reports, as the console game does),
// and pauses that wait for a key only on a terminal. Any other program of the web build (the unit
// tests) runs here too, with its output and exit status as usual.
//   ulv-node.js PROGRAM.js [ARGUMENTS...]
'use strict';

const fs = require('fs');
const path = require('path');
const tty = require('tty');

// Standard input and output may have been left non-blocking by whoever shares them: such a
// stream refuses for now, which is no end of the game.
const refusedForNow = (error) => error.code === 'EAGAIN' || error.code === 'EWOULDBLOCK';
const sleepBriefly = () => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5);
const pauseBriefly = () => new Promise((resolve) => setTimeout(resolve, 5));

// A failed call as the game takes it: the error's POSIX name, which the game turns into its own
// German words, and the system's reason, without the code before it and the call after it
// ("ENOSPC: no space left on device, write" gives "no space left on device"), for a reader of
// the launcher's messages: the game's line never shows it.
const failureOf = (error) => ({
  failure: String(error.message).replace(/^E[A-Z]+: /, '').replace(/, \w+$/, ''),
  code: String(error.code || ''),
});

// Every byte, at once: true, or why they can no longer be delivered (a full disk, the reader of
// a pipe gone).
function writeAll(bytes) {
  let written = 0;
  while (written < bytes.length) {
    try {
      written += fs.writeSync(1, bytes, written, bytes.length - written);
    } catch (error) {
      if (!refusedForNow(error)) {
        return failureOf(error);
      }
      sleepBriefly();
    }
  }
  return true;
}

// A terminal hands over a line at a time, a file or a pipe larger pieces; nothing read is lost
// between the reads, so answers typed ahead stay pending.
async function readSome(capacity) {
  const buffer = Buffer.alloc(capacity);
  for (;;) {
    try {
      return buffer.subarray(0, fs.readSync(0, buffer, 0, capacity, null));
    } catch (error) {
      if (error.code === 'EOF') {
        return buffer.subarray(0, 0);
      }
      if (!refusedForNow(error)) {
        return failureOf(error);
      }
      await pauseBriefly();
    }
  }
}

const keyboardSignals = new Map([
  [0x03, 'SIGINT'],
  [0x1c, 'SIGQUIT'],
]);

// How long the rest of a multi-byte key may take to arrive after its first byte.
const restOfKeyMilliseconds = 50;

// One byte from the keyboard, waiting at most until `deadline` (a Date.now() time); undefined if
// none came. Node leaves a terminal's standard input non-blocking once it has touched it.
function readKeyByte(deadline = Infinity) {
  const byte = Buffer.alloc(1);
  for (;;) {
    try {
      return fs.readSync(0, byte, 0, 1, null) === 1 ? byte[0] : undefined;
    } catch (error) {
      if (!refusedForNow(error) || Date.now() >= deadline) {
        return undefined;
      }
      sleepBriefly();
    }
  }
}

// How many bytes follow a key's first byte by the pattern of its high bits, valid letter or not,
// as the console game's pause takes them (utf8BytesFollowing in src/console/Characters.hpp): none
// of a key a terminal sent may reach the next answer, however odd the key was.
function utf8BytesFollowing(lead) {
  if (lead >= 0xf0 && lead <= 0xf7) {
    return 3;
  }
  if (lead >= 0xe0 && lead <= 0xef) {
    return 2;
  }
  return lead >= 0xc0 && lead <= 0xdf ? 1 : 0;
}

// The bytes after the first byte of an umlaut or of an escape sequence (arrow and function
// keys) belong to the same key: none of them may leak into the next answer.
function swallowRestOfKey(first) {
  const following = () => readKeyByte(Date.now() + restOfKeyMilliseconds);
  if (first === 0x1b) {
    const next = following();
    if (next === 0x5b) { // '[': parameters, then one final byte from '@' to '~'
      for (let byte = following(); byte !== undefined && (byte < 0x40 || byte > 0x7e);) {
        byte = following();
      }
    } else if (next === 0x4f) { // 'O'
      following();
    }
    return;
  }
  for (let i = 0; i < utf8BytesFollowing(first) && following() !== undefined; ++i) {
  }
}

// One keystroke without echo and without Enter, as a pause takes it; what is typed after it
// stays for the answers. Raw mode turns the terminal's signal keys into bytes; they still end the
// game as they would without it.
function waitForKey() {
  if (!tty.isatty(0)) {
    return;
  }
  const keyboard = process.stdin;
  keyboard.setRawMode(true);
  let key;
  try {
    key = readKeyByte();
    if (key !== undefined) {
      swallowRestOfKey(key);
    }
  } finally {
    keyboard.setRawMode(false);
    keyboard.pause();
  }
  const signal = keyboardSignals.get(key);
  if (signal) {
    process.kill(process.pid, signal);
  }
}

// The variables in the order the C library reads them for the character set.
function localeName() {
  return process.env.LC_ALL || process.env.LC_CTYPE || process.env.LANG || '';
}

function play(programPath, programArguments) {
  const host = {
    // Whether a person reads the output; the game then asks the locale for its letters.
    terminal: tty.isatty(1),
    locale: localeName(),
    write: writeAll,
    read: readSome,
    waitForKey,
    // Output was written synchronously: nothing is left to flush.
    gameOver: () => process.exit(0),
    // The game's line goes to standard error, which may have failed too: the status still tells.
    gameFailed: (line, status) => {
      try {
        fs.writeSync(2, line);
      } catch {
        // nothing more to tell, and nowhere to tell it
      }
      process.exit(status);
    },
  };

  const program = path.resolve(programPath);
  const createProgram = require(program);
  createProgram({
    ulvHost: host,
    arguments: programArguments,
    thisProgram: programPath,
    // Handed over here, the .wasm needs no fetch, which node's own would refuse for a file path.
    wasmBinary: fs.readFileSync(program.replace(/\.js$/, '.wasm')),
  }).catch((error) => {
    process.stderr.write(`${error}\n`);
    process.exitCode = 1;
  });
}

if (require.main === module) {
  const [programPath, ...programArguments] = process.argv.slice(2);
  if (!programPath) {
    process.stderr.write('usage: ulv-node.js PROGRAM.js [ARGUMENTS...]\n');
    process.exit(2);
  }
  play(programPath, programArguments);
}

// For the test that holds the launcher's rule to the game's.
module.exports = { utf8BytesFollowing };
