#!/usr/bin/env node
// The touches a phone player spends on the long path after the name, in headless chromium at
// 360×640 with touch: every tap on the more cue, at a pause, on the field, on Senden, and every
// key typed. Played twice: answering each question by tapping its option, and by typing its
// number into the field as a page without options asks. The on-screen keyboard is not emulated:
// the view the typing player keeps is the whole view, which a real keyboard halves.
// A benchmark: it prints figures and fails only when the path no longer plays through.
//   node bench/web-touches.js [--typing-only] [SITE_DIR]
'use strict';

const {
  answer, cueShown, gameText, goldenTranscript, launchBrowser, openGame, serveSite,
  siteDir: defaultSiteDir, stateOf, tapAtPause, tapOption, untilNextWait, waitsOf,
} = require('../web/tests/game-page.js');

// The info screen, every answer at home and in the park, each of the master's questions, the
// errand to its reward, every good of both shops, every question in the tavern and the mirror.
const longPath = goldenTranscript('story-long-path');
// The menu's two keys and the name come first.
const beforeTheName = longPath.inputLines.slice(0, 3);
const afterTheName = longPath.inputLines.slice(3);

async function readOn(page, touches) {
  while (await cueShown(page)) {
    await page.tap('#more');
    ++touches.cue;
  }
}

// As on a page without options: the field is tapped unless it has the focus, the number typed
// and Senden tapped.
async function typeAnswer(page, number, touches) {
  await readOn(page, touches);
  if (!(await page.$eval('#answer', (field) => field === document.activeElement))) {
    await page.tap('#answer');
    ++touches.field;
  }
  const before = await waitsOf(page);
  await page.keyboard.type(number);
  touches.keys += number.length;
  await page.tap('#send');
  ++touches.send;
  await untilNextWait(page, before);
}

async function tapAnswer(page, number, touches) {
  const spent = await tapOption(page, number);
  touches.cue += spent - 1;
  ++touches.option;
}

async function playLongPath(browser, url, answerOne) {
  const { page, problems } = await openGame(browser, url, { width: 360, height: 640, isMobile: true, hasTouch: true });
  for (const line of beforeTheName) {
    await answer(page, line);
  }
  const touches = { cue: 0, pause: 0, field: 0, keys: 0, send: 0, option: 0 };
  const lines = [...afterTheName];
  while ((await stateOf(page)) !== 'over') {
    if ((await stateOf(page)) === 'paused') {
      touches.pause += await tapAtPause(page);
    } else if (lines.length > 0) {
      await answerOne(page, lines.shift(), touches);
    } else {
      throw new Error('the game asks for more than the long path holds');
    }
  }
  const text = await gameText(page);
  await page.close();
  if (lines.length > 0 || problems.length > 0 || text !== longPath.output) {
    throw new Error(`the long path did not play as the console plays it: ${lines.length} answers left, ` +
      `${text === longPath.output ? 'the same text' : 'another text'}, ${problems.join('; ')}`);
  }
  return touches;
}

function report(how, touches) {
  const total = Object.values(touches).reduce((sum, count) => sum + count, 0);
  const parts = Object.entries(touches).filter(([, count]) => count > 0).map(([what, count]) => `${what} ${count}`);
  console.log(`  ${how.padEnd(20)} ${String(total).padStart(4)} touches (${parts.join(', ')})`);
}

async function main() {
  const argv = process.argv.slice(2);
  const typingOnly = argv.includes('--typing-only');
  const dir = argv.find((argument) => !argument.startsWith('--')) ?? defaultSiteDir;
  const { server, url } = await serveSite(dir);
  const browser = await launchBrowser();
  try {
    console.log(`the long path after the name (${afterTheName.length} answers), 360×640 with touch:`);
    report('typing each answer', await playLongPath(browser, url, typeAnswer));
    if (!typingOnly) {
      report('tapping its option', await playLongPath(browser, url, tapAnswer));
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
