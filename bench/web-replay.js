#!/usr/bin/env node
// The replay of a stored play near its cap after a reload: 3,980 answers at the menu, which
// make a transcript of about 44,000 lines. For each CPU speed, the time from the reload until the
// replay has reached its end, and the longest task of the page's main thread meanwhile (the
// browser's long tasks: those over 50 ms), as medians of several reloads in fresh contexts.
// A benchmark: it prints figures and fails only when the replay does not finish.
//   node bench/web-replay.js [--smoke] [--runs N] [SITE_DIR]
'use strict';

const { benchArguments, benchOnSite } = require('../web/tests/game-page.js');

const answers = 3980;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function replayOnce(browser, url, cpuSlowdown) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.benchLongTasks = [];
      new PerformanceObserver((list) => {
        window.benchLongTasks.push(...list.getEntries().map((entry) => entry.duration));
      }).observe({ type: 'longtask', buffered: true });
    });
    await page.goto(url);
    await page.waitForSelector('body[data-state=reading]');
    await page.evaluate((count) => {
      const build = document.querySelector('script[data-wasm]').dataset.wasm;
      sessionStorage.setItem('ulv-played', JSON.stringify({ build, played: Array(count).fill('1') }));
    }, answers);
    await page.emulateCPUThrottling(cpuSlowdown);
    const began = Date.now();
    await page.reload();
    await page.waitForFunction((count) => document.body.dataset.state === 'reading' &&
      document.getElementById('loading').hidden &&
      document.querySelectorAll('#transcript .echo').length >= count, { timeout: 300000 }, answers);
    const took = Date.now() - began;
    // The frame after the replay's end is its last work.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))));
    const tasks = await page.evaluate(() => window.benchLongTasks);
    return { took, longest: Math.max(0, ...tasks) };
  } finally {
    await context.close();
  }
}

const { runs, siteDir } = benchArguments(process.argv.slice(2), 5);
benchOnSite(siteDir, async (browser, url) => {
  console.log(`replay of ${answers} stored answers after a reload, headless chromium, ${runs} reloads each:`);
  for (const cpuSlowdown of [1, 4]) {
    const results = [];
    for (let run = 0; run < runs; ++run) {
      results.push(await replayOnce(browser, url, cpuSlowdown));
    }
    console.log(`  ${cpuSlowdown}x CPU: replay median ${median(results.map((r) => r.took))} ms, ` +
      `longest task median ${median(results.map((r) => r.longest)).toFixed(0)} ms ` +
      `(longest of each: ${results.map((r) => r.longest.toFixed(0)).join(', ')} ms)`);
  }
});
