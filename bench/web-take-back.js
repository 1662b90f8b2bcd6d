#!/usr/bin/env node
// How long "Zurück" takes on the long path, in headless chromium at 360×640 with touch: from the
// press after the end of the beta to the mirror's question shown again, the whole play but its
// last answer replayed. At 1× and at 4× CPU (chromium's throttling), each the median of several
// presses, each press followed by the mirror's answer again.
// A benchmark: it prints figures and fails only when the path no longer plays through.
//   node bench/web-take-back.js [--smoke] [--runs N] [SITE_DIR]
'use strict';

const {
  benchArguments, benchOnSite, goldenTranscript, openGame, play, stateOf,
} = require('../web/tests/game-page.js');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds in the page from the press to the game's next wait.
function timedTakeBack(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const waits = document.body.dataset.waits;
    const pressed = performance.now();
    new MutationObserver((changes, observer) => {
      if (document.body.dataset.waits !== waits) {
        observer.disconnect();
        resolve(performance.now() - pressed);
      }
    }).observe(document.body, { attributes: true, attributeFilter: ['data-waits'] });
    document.getElementById('take-back').click();
  }));
}

async function timesAt(browser, url, rate, runs) {
  const { inputLines } = goldenTranscript('story-long-path');
  const { page } = await openGame(browser, url, { width: 360, height: 640, isMobile: true, hasTouch: true });
  const client = await page.createCDPSession();
  await play(page, inputLines);
  await client.send('Emulation.setCPUThrottlingRate', { rate });
  const times = [];
  for (let run = 0; run < runs; ++run) {
    times.push(await timedTakeBack(page));
    if ((await stateOf(page)) !== 'reading') {
      throw new Error(`"Zurück" after the end did not bring back the mirror's question: ${await stateOf(page)}`);
    }
    await play(page, inputLines.slice(-1));
  }
  await page.close();
  return times;
}

const { runs, siteDir } = benchArguments(process.argv.slice(2), 9);
benchOnSite(siteDir, async (browser, url) => {
  console.log(`"Zurück" after the end of the long path, median of ${runs}:`);
  for (const rate of [1, 4]) {
    const times = await timesAt(browser, url, rate, runs);
    console.log(`  ${rate}× CPU  ${Math.round(median(times))} ms (from ${Math.round(Math.min(...times))} to ` +
      `${Math.round(Math.max(...times))} ms)`);
  }
});
