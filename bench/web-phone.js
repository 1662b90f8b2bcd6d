#!/usr/bin/env node
// What a phone on a poor network meets, in headless chromium: the time to the menu once the
// service worker has the site and the host takes the connection but never answers; the time to
// a usable page with 400 KB of stored play (as this page stores it, and as a bare list, the way
// pages before the build was named stored it), and with the longest play a reload replays,
// with the longest task meanwhile; and at 640×360 the rows the transcript shows and the presses
// of the cue on the long path. Each time is the median of several runs, each in a fresh context.
// A benchmark: it prints figures and fails only when the page no longer loads.
//   node bench/web-phone.js [--smoke] [--runs N] [SITE_DIR]
'use strict';

const net = require('net');
const {
  answer, benchArguments, cueShown, goldenTranscript, launchBrowser, pressAtPause, readToNewest,
  serveSite, stateOf,
} = require('../web/tests/game-page.js');

const patience = 40000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const shown = (ms) => (ms === Infinity ? `over ${patience / 1000} s` : `${Math.round(ms)} ms`);
// The longest task counts from 50 ms: a shorter one is none.
const longestShown = (ms) => (ms === 0 ? 'none of 50 ms' : shown(ms));

// Milliseconds from a reload to the game's first wait, or Infinity past the patience.
async function reloadToMenu(page) {
  const start = Date.now();
  page.reload().catch(() => {});
  try {
    await page.waitForSelector('body[data-state=reading]', { timeout: patience });
    return Date.now() - start;
  } catch {
    return Infinity;
  }
}

async function silentHost(browser, siteDir) {
  const site = await serveSite(siteDir);
  const { port } = site.server.address();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(site.url);
  await page.waitForSelector('body[data-state=reading]');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  site.server.closeAllConnections();
  await new Promise((resolve) => site.server.close(resolve));
  const sockets = [];
  const mute = net.createServer((socket) => {
    sockets.push(socket);
    socket.on('error', () => {});
  });
  await new Promise((resolve) => mute.listen(port, '127.0.0.1', resolve));
  try {
    return await reloadToMenu(page);
  } finally {
    sockets.forEach((socket) => socket.destroy());
    mute.close();
    await context.close();
  }
}

// The reload's time to the menu and the longest task meanwhile, with `entries` answers stored.
async function storedPlay(browser, url, entries, asBareList) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForSelector('body[data-state=reading]');
    await page.evaluate((count, bare) => {
      const played = Array(count).fill('1');
      const build = document.querySelector('script[data-wasm]').dataset.wasm;
      sessionStorage.setItem('ulv-played', JSON.stringify(bare ? played : { build, played }));
    }, entries, asBareList);
    await page.evaluateOnNewDocument(() => {
      window.longestTask = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          window.longestTask = Math.max(window.longestTask, entry.duration);
        }
      }).observe({ type: 'longtask', buffered: true });
    });
    const time = await reloadToMenu(page);
    const longest = time === Infinity ? Infinity : await page.evaluate(() => window.longestTask);
    return { time, longest };
  } finally {
    await context.close();
  }
}

async function landscapeRows(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 640, height: 360 });
  await page.goto(url);
  await page.waitForSelector('body[data-state=reading]');
  const rows = () => page.$eval('#transcript', (transcript) =>
    transcript.clientHeight / parseFloat(getComputedStyle(transcript).lineHeight));
  const withCue = await rows();
  await readToNewest(page);
  const withoutCue = await rows();
  const lines = [...goldenTranscript('story-long-path').inputLines];
  let presses = 0;
  for (;;) {
    const state = await stateOf(page);
    for (; await cueShown(page); ++presses) {
      await page.keyboard.press('PageDown');
    }
    if (state === 'over') {
      break;
    }
    if (state === 'paused') {
      await pressAtPause(page, 'x');
    } else if (lines.length > 0) {
      await answer(page, lines.shift());
    } else {
      throw new Error('the long path asks for more than its transcript holds');
    }
  }
  await page.close();
  return { withCue, withoutCue, presses };
}

async function main() {
  const { runs, siteDir } = benchArguments(process.argv.slice(2), 5);
  const browser = await launchBrowser();
  const site = await serveSite(siteDir);
  try {
    const repeat = async (measure) => {
      const results = [];
      for (let run = 0; run < runs; ++run) {
        results.push(await measure());
      }
      return results;
    };
    console.log(`headless chromium, median of ${runs}:`);
    const silent = await repeat(() => silentHost(browser, siteDir));
    console.log(`  to the menu, the host silent        ${shown(median(silent))}`);
    const cases = [
      ['400 KB stored', 100000, false],
      ['400 KB stored as a bare list', 100000, true],
      ['3,900 answers stored', 3900, false],
    ];
    for (const [name, entries, bare] of cases) {
      const results = await repeat(() => storedPlay(browser, site.url, entries, bare));
      console.log(`  to the menu, ${name.padEnd(28)} ${shown(median(results.map((r) => r.time)))}` +
        `, longest task ${longestShown(median(results.map((r) => r.longest)))}`);
    }
    const { withCue, withoutCue, presses } = await landscapeRows(browser, site.url);
    console.log(`  640×360: ${withoutCue.toFixed(1)} rows of transcript (${withCue.toFixed(1)} with the ` +
      `cue shown), ${presses} presses of the cue on the long path`);
  } finally {
    await browser.close();
    site.server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
