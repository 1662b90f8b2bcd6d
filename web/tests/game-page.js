// What the browser tests and the benchmark share: the served site, Debian's chromium, and
// playing the page as a person would.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serveSite } = require('../serve.js');

const repository = path.resolve(__dirname, '..', '..');
const siteDir = process.env.ULV_SITE_DIR || path.join(repository, 'build', 'web-release', 'site');
const transcriptsDir = path.join(repository, 'tests', 'transcripts');

// What the whole site may weigh with gzip, as a web server sends it: in bytes, 40 KB.
const siteBudget = 40 * 1000;

// Each file of the site as it is, with gzip (-9) and with Brotli (at its best), by name. The .gz
// and .br beside a file are that file compressed: not counted again. The script's source map is
// fetched only by a developer's tools, never by a player's visit: not counted at all.
function weighSite(dir = siteDir) {
  return fs.readdirSync(dir).filter((file) => !/\.(gz|br|map)$/.test(file)).sort().map((file) => {
    const bytes = fs.readFileSync(path.join(dir, file));
    const brotli = zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    return { file, plain: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length, brotli: brotli.length };
  });
}

// A phone's network as chromium emulates it.
const phoneNetwork = puppeteer.PredefinedNetworkConditions['Fast 4G'];

async function launchBrowser() {
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: asRoot ? ['--no-sandbox'] : [],
  });
}

async function startSite() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    throw new Error(`no site in ${siteDir}: build it with cmake --workflow --preset web-release`);
  }
  return serveSite(siteDir);
}

// How many times the game has waited for the player (a line, a key, or its end).
function waitsOf(page) {
  return page.$eval('body', (body) => Number(body.dataset.waits || '0'));
}

async function untilNextWait(page, waitsBefore) {
  await page.waitForFunction(
    (before) => Number(document.body.dataset.waits || '0') > before,
    { timeout: 10000 },
    waitsBefore,
  );
}

function stateOf(page) {
  return page.$eval('body', (body) => body.dataset.state);
}

// Types a line into the answer field and sends it with Enter, then waits for the game's reply.
async function answer(page, line) {
  const before = await waitsOf(page);
  await page.type('#answer', line);
  await page.keyboard.press('Enter');
  await untilNextWait(page, before);
}

function cueShown(page) {
  return page.$eval('#more', (cue) => !cue.hidden);
}

// Reads on to the newest line, a screenful at a time, as the cue offers.
async function readToNewest(page) {
  for (let screenfuls = 0; await cueShown(page); ++screenfuls) {
    if (screenfuls > 100) {
      throw new Error('the cue stays however far the transcript is paged');
    }
    await page.keyboard.press('PageDown');
  }
}

// Presses one key at a pause, once everything is read, and waits until the game waits again.
async function pressAtPause(page, key) {
  await readToNewest(page);
  const before = await waitsOf(page);
  await page.keyboard.press(key);
  await untilNextWait(page, before);
}

async function openGame(browser, url, viewport = { width: 1000, height: 700 }) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('dialog', (dialog) => {
    problems.push(`dialog: ${dialog.message()}`);
    dialog.dismiss();
  });
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector('body[data-state=reading]');
  return { page, problems };
}

// The game's own text on the page, line by line, without what the page echoed of the input.
function gameText(page) {
  return page.$eval('#transcript', (transcript) =>
    [...transcript.querySelectorAll('.line')]
      .filter((line) => line.getAttribute('aria-hidden') !== 'true')
      .map((line) =>
        [...line.childNodes]
          .filter((node) => !(node.nodeType === Node.ELEMENT_NODE && node.matches('.echo')))
          .map((node) => node.textContent)
          .join(''),
      )
      .map((line) => `${line}\n`)
      .join(''),
  );
}

function echoedLines(page) {
  return page.$$eval('#transcript .echo', (echoes) => echoes.map((echo) => echo.textContent));
}

// A golden transcript: the input lines (its first line describes the case) and the console's
// output as the page shows it, code page 850 read as the letters it stands for.
function goldenTranscript(name) {
  const cp850Letters = new Map([
    [0x84, 'ä'], [0x94, 'ö'], [0x81, 'ü'], [0x8e, 'Ä'], [0x99, 'Ö'], [0x9a, 'Ü'], [0xe1, 'ß'],
  ]);
  const bytes = fs.readFileSync(path.join(transcriptsDir, `${name}.out`));
  const output = [...bytes].map((byte) => cp850Letters.get(byte) ?? String.fromCharCode(byte));
  const input = fs.readFileSync(path.join(transcriptsDir, `${name}.in`), 'latin1').split('\n');
  return { inputLines: input.slice(1, -1), output: output.join('') };
}

// Plays input lines as a player would: each line when the game asks for one, any key at a pause.
async function play(page, inputLines, pauseKey = 'x') {
  const lines = [...inputLines];
  while ((await stateOf(page)) !== 'over') {
    if ((await stateOf(page)) === 'paused') {
      await pressAtPause(page, pauseKey);
    } else if (lines.length > 0) {
      await answer(page, lines.shift());
    } else {
      throw new Error('the game asks for more than the transcript holds');
    }
  }
}

// The options the page offers: the lines that are buttons now, by their names, and whether each
// is wholly in view with the point a finger would tap.
function optionsOffered(page) {
  return page.$$eval('#transcript [role=button]', (options) => {
    const view = document.getElementById('transcript').getBoundingClientRect();
    return options.map((option) => {
      const { top, bottom, left, width } = option.getBoundingClientRect();
      return {
        name: option.textContent,
        answer: option.dataset.answer,
        inView: top >= view.top - 1 && bottom <= view.bottom + 1,
        x: left + Math.min(width / 2, 40),
        y: (Math.max(top, view.top) + Math.min(bottom, view.bottom)) / 2,
      };
    });
  });
}

// Taps the option whose line starts with the answer's number, once everything above it is read
// with the cue; the touches it took, the cue's included.
// Options take no tap for a moment after they are offered, as a player needs to read them.
async function untilOptionsSettle(page) {
  await page.waitForFunction(() => {
    const group = document.querySelector('#transcript [role=group]');
    return group && performance.now() - Number(group.dataset.offeredAt) >= 400;
  });
}

// The option is found by what a pick of it answers: a question's number, or a menu key.
async function tapOption(page, answered) {
  let touches = 0;
  for (; await cueShown(page); ++touches) {
    await page.tap('#more');
  }
  const option = (await optionsOffered(page)).find(({ answer: its }) => its === String(answered));
  if (!option?.inView) {
    throw new Error(`option ${answered} is not there to tap: ${JSON.stringify(option)}`);
  }
  const before = await waitsOf(page);
  await untilOptionsSettle(page);
  await page.touchscreen.tap(option.x, option.y);
  await untilNextWait(page, before);
  return touches + 1;
}

// Ends a pause with taps on the transcript: the first ones read on while text is below the view.
async function tapAtPause(page) {
  const before = await waitsOf(page);
  const { x, y, height } = await page.$eval('#transcript', (transcript) => {
    const box = transcript.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2, height: box.height };
  });
  for (let touches = 1; touches < 100; ++touches) {
    await page.touchscreen.tap(x, y);
    if ((await waitsOf(page)) > before) {
      return touches;
    }
  }
  throw new Error(`a pause did not end after 100 taps on a view ${height}px high`);
}

// What axe finds on the page as it is, each violation with where it is.
let axeSource = null;
async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    axeSource ??= fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axeSource);
  }
  return page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((violation) =>
      `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`));
}

// A test file's browser and site, started before its tests and closed after them. Every page
// opened is closed after its test, which fails on a script error, a console error or warning
// (a refused script or WebAssembly would be one) or a dialog.
function pagesForTests({ before, after, afterEach }, assert) {
  let browser;
  let site;
  let opened = [];
  const closeChecked = async ({ page, problems }) => {
    await page.close();
    assert.deepEqual(problems, []);
  };
  before(async () => {
    site = await startSite();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });
  afterEach(async () => {
    const toClose = opened;
    opened = [];
    for (const game of toClose) {
      await closeChecked(game);
    }
  });
  return {
    async open(viewport) {
      const game = await openGame(browser, site.url, viewport);
      opened.push(game);
      return game.page;
    },
    // For a test that opens one page after another.
    closeLast: () => closeChecked(opened.pop()),
    // Started only once the tests are under way, so read them there.
    get browser() { return browser; },
    get site() { return site; },
  };
}

// A benchmark's command line: `--runs N` (or `--smoke` for one run) and the site's folder.
function benchArguments(argv, defaultRuns) {
  const options = { runs: defaultRuns, siteDir };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--smoke') {
      options.runs = 1;
    } else if (argv[i] === '--runs') {
      options.runs = Number(argv[++i]);
    } else {
      options.siteDir = argv[i];
    }
  }
  return options;
}

// A benchmark's run on a site served here, in a browser of its own: both are closed however the
// run ends, and a failure is printed and fails the process once they are.
function benchOnSite(dir, run) {
  return (async () => {
    const { server, url } = await serveSite(dir);
    try {
      const browser = await launchBrowser();
      try {
        await run(browser, url);
      } finally {
        await browser.close();
      }
    } finally {
      server.close();
    }
  })().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}

module.exports = {
  benchArguments,
  benchOnSite,
  answer,
  axeViolations,
  cueShown,
  echoedLines,
  gameText,
  goldenTranscript,
  launchBrowser,
  openGame,
  pagesForTests,
  phoneNetwork,
  optionsOffered,
  play,
  pressAtPause,
  readToNewest,
  serveSite,
  siteBudget,
  siteDir,
  startSite,
  stateOf,
  tapAtPause,
  tapOption,
  untilOptionsSettle,
  untilNextWait,
  waitsOf,
  weighSite,
};
