#!/usr/bin/env node
// The web edition's weight and load time: the site's size as it is, with gzip and with Brotli,
// file by file, and the time from navigation to the menu's text in headless chromium, as medians
// of several page loads, each in a fresh browser context (nothing cached) and then once more
// reloaded (cached): served as the files are and served compressed, each on this machine's CPU
// and on one slowed four times, as a phone's is, and compressed over a network as slow as a
// phone's (chromium's "Fast 4G").
// A benchmark: it prints figures and fails only when the page no longer loads.
//   node bench/web.js [--smoke] [--runs N] [SITE_DIR]
// The browser tests' packages must be installed (npm ci in web/).
'use strict';

const {
  benchArguments, launchBrowser, phoneNetwork, serveSite, siteBudget, weighSite,
} = require('../web/tests/game-page.js');

function quartiles(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (fraction) => {
    const position = (sorted.length - 1) * fraction;
    const below = Math.floor(position);
    const above = Math.min(below + 1, sorted.length - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (position - below);
  };
  return { low: at(0.25), median: at(0.5), high: at(0.75) };
}

function reportWeight(siteDir) {
  console.log('site weight, as it is, with gzip -9 and with Brotli:');
  const files = weighSite(siteDir);
  const total = (key) => files.reduce((sum, file) => sum + file[key], 0);
  const row = (name, plain, gzip, brotli) => console.log(`  ${name.padEnd(24)} ${String(plain).padStart(8)} B` +
    `  ${String(gzip).padStart(7)} B gzip  ${String(brotli).padStart(7)} B br`);
  for (const { file, plain, gzip, brotli } of files) {
    row(file, plain, gzip, brotli);
  }
  const game = files.filter(({ file }) => /^ulv\.[0-9a-f]+\.(js|wasm)$/.test(file));
  const gameTotal = (key) => game.reduce((sum, file) => sum + file[key], 0);
  row('the game and its glue', gameTotal('plain'), gameTotal('gzip'), gameTotal('brotli'));
  row('whole site', total('plain'), total('gzip'), total('brotli'));
  console.log(`  whole site with gzip: ${total('gzip')} B of its budget of ${siteBudget} B`);
}

// Milliseconds from the start of the navigation: the page's first paint of anything, and the
// moment the game first waits for the player, its whole menu on the page.
async function timeLoad(page, load) {
  await load();
  await page.waitForSelector('body[data-state=reading]');
  // The menu is painted at the next frame.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  return page.evaluate(() => ({
    firstPaint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    menu: performance.getEntriesByName('ulv-menu-shown')[0].startTime,
  }));
}

function reportTimes(label, times) {
  for (const key of ['firstPaint', 'menu']) {
    const { low, median, high } = quartiles(times.map((time) => time[key]));
    const what = key === 'menu' ? 'menu text' : 'first paint';
    console.log(`  ${label.padEnd(26)} ${what.padEnd(11)} median ${median.toFixed(1)} ms` +
      ` (quartiles ${low.toFixed(1)} to ${high.toFixed(1)})`);
  }
}

async function timeLoads(browser, url, runs, cpuSlowdown, network = null) {
  const cold = [];
  const warm = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulateCPUThrottling(cpuSlowdown);
    await page.emulateNetworkConditions(network);
    cold.push(await timeLoad(page, () => page.goto(url)));
    warm.push(await timeLoad(page, () => page.reload()));
    await context.close();
  }
  return { cold, warm };
}

async function main() {
  const { runs, siteDir } = benchArguments(process.argv.slice(2), 15);
  reportWeight(siteDir);
  const browser = await launchBrowser();
  console.log(`navigation to the menu's text, headless chromium, ${runs} loads each (budget 300 ms):`);
  try {
    for (const compress of [false, true]) {
      const { server, url } = await serveSite(siteDir, 0, { compress });
      try {
        for (const cpuSlowdown of [1, 4]) {
          const { cold, warm } = await timeLoads(browser, url, runs, cpuSlowdown);
          const how = `${compress ? 'compressed' : 'plain'}, ${cpuSlowdown}x CPU`;
          reportTimes(`cold, ${how}`, cold);
          reportTimes(`cached, ${how}`, warm);
        }
        if (compress) {
          const { cold, warm } = await timeLoads(browser, url, runs, 1, phoneNetwork);
          reportTimes('cold, compressed, Fast 4G', cold);
          reportTimes('cached, compressed, Fast 4G', warm);
        }
      } finally {
        server.close();
      }
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
