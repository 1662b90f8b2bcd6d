#!/usr/bin/env node
// The touches a phone player spends, in headless chromium with touch: every tap on the more
// cue, at a pause, on a button, on the field, on Senden, and every key typed.
// The long path from the first screen, at 360×640 and at 640×360, played twice: answering each
// choice by tapping it where the page offers it (typing it where it does not), and by typing
// every answer into the field. Then the way back from the death ending to the question before
// it: "Zurück" where the page has it, else "Noch einmal spielen" and the path again by taps.
// On the tapped long path, the smallest control met at any wait.
// The on-screen keyboard is not emulated: the view the typing player keeps is the whole view,
// which a real keyboard halves.
// A benchmark: it prints figures and fails only when a path no longer plays through.
//   node bench/web-touches.js [--typing-only] [SITE_DIR]
'use strict';

const {
  benchOnSite, cueShown, gameText, goldenTranscript, openGame, optionsOffered,
  siteDir: defaultSiteDir, stateOf, tapAtPause, tapOption, untilNextWait, waitsOf,
} = require('../web/tests/game-page.js');

const viewports = [
  ['360×640', { width: 360, height: 640, isMobile: true, hasTouch: true }],
  ['640×360', { width: 640, height: 360, isMobile: true, hasTouch: true }],
];

// The controls a finger aims at, as tall as they are drawn.
function smallestControl(page) {
  return page.$$eval('#transcript [role=button], main button', (controls) => controls
    .map((control) => ({ name: control.id || control.textContent.trim(), height: control.getBoundingClientRect().height }))
    .filter(({ height }) => height > 0)
    .reduce((smallest, control) => (control.height < smallest.height ? control : smallest),
      { name: 'none', height: Infinity }));
}

const noTouches = () => ({ cue: 0, pause: 0, button: 0, field: 0, keys: 0, send: 0 });

async function readOn(page, touches) {
  while (await cueShown(page)) {
    await page.tap('#more');
    ++touches.cue;
  }
}

// As on a page without options: the field is tapped unless it has the focus, the answer typed
// and Senden tapped.
async function typeAnswer(page, line, touches) {
  await readOn(page, touches);
  if (!(await page.$eval('#answer', (field) => field === document.activeElement))) {
    await page.tap('#answer');
    ++touches.field;
  }
  const before = await waitsOf(page);
  await page.keyboard.type(line);
  touches.keys += line.length;
  await page.tap('#send');
  ++touches.send;
  await untilNextWait(page, before);
}

async function tapOrTypeAnswer(page, line, touches) {
  await readOn(page, touches);
  const offered = (await optionsOffered(page)).some(({ answer }) => answer === line);
  if (!offered) {
    await typeAnswer(page, line, touches);
    return;
  }
  touches.cue += (await tapOption(page, line)) - 1;
  ++touches.button;
}

// Plays the lines to the game's end, or to its last question when `untilLastAnswer`; the
// smallest control met at a wait goes into `smallest`.
async function playLines(page, inputLines, answerOne, touches, { untilLastAnswer = false, smallest } = {}) {
  const lines = [...inputLines];
  while ((await stateOf(page)) !== 'over') {
    if (smallest) {
      const control = await smallestControl(page);
      if (control.height < smallest.height) {
        Object.assign(smallest, control);
      }
    }
    if ((await stateOf(page)) === 'paused') {
      touches.pause += await tapAtPause(page);
    } else if (untilLastAnswer && lines.length === 1) {
      return lines;
    } else if (lines.length > 0) {
      await answerOne(page, lines.shift(), touches);
    } else {
      throw new Error('the game asks for more than the path holds');
    }
  }
  return lines;
}

async function checkedPlay(browser, url, viewport, name, answerOne) {
  const { inputLines, output } = goldenTranscript(name);
  const { page, problems } = await openGame(browser, url, viewport);
  const touches = noTouches();
  const smallest = { name: 'none', height: Infinity };
  const left = await playLines(page, inputLines, answerOne, touches, { smallest });
  const text = await gameText(page);
  if (left.length > 0 || problems.length > 0 || text !== output) {
    throw new Error(`${name} did not play as the console plays it: ${left.length} answers left, ` +
      `${text === output ? 'the same text' : 'another text'}, ${problems.join('; ')}`);
  }
  return { page, touches, smallest };
}

// From the death ending back to the magician's question, ready to be answered again.
async function wayBackFromDeath(browser, url, viewport) {
  const { page } = await checkedPlay(browser, url, viewport, 'errand-game-over', tapOrTypeAnswer);
  const touches = noTouches();
  const takeBack = await page.$('#take-back:not([hidden]):not([disabled])');
  const before = await waitsOf(page);
  if (takeBack) {
    await page.tap('#take-back');
    ++touches.button;
    await untilNextWait(page, before);
    await readOn(page, touches);
  } else {
    await page.tap('#play-again');
    ++touches.button;
    await untilNextWait(page, before);
    await playLines(page, goldenTranscript('errand-game-over').inputLines, tapOrTypeAnswer, touches,
      { untilLastAnswer: true });
    await readOn(page, touches);
  }
  const asked = (await optionsOffered(page)).map(({ name }) => name);
  await page.close();
  if (!asked.some((name) => name.startsWith('4. '))) {
    throw new Error(`the way back did not reach the magician's question: ${asked.join(' | ')}`);
  }
  return { how: takeBack ? 'Zurück' : 'play again, path again', touches };
}

function report(how, touches) {
  const total = Object.values(touches).reduce((sum, count) => sum + count, 0);
  const parts = Object.entries(touches).filter(([, count]) => count > 0).map(([what, count]) => `${what} ${count}`);
  console.log(`  ${how.padEnd(24)} ${String(total).padStart(4)} touches (${parts.join(', ')})`);
}

const argv = process.argv.slice(2);
const typingOnly = argv.includes('--typing-only');
benchOnSite(argv.find((argument) => !argument.startsWith('--')) ?? defaultSiteDir, async (browser, url) => {
  for (const [name, viewport] of viewports) {
    console.log(`the long path from the first screen, ${name} with touch:`);
    const typed = await checkedPlay(browser, url, viewport, 'story-long-path', typeAnswer);
    await typed.page.close();
    report('typing each answer', typed.touches);
    if (!typingOnly) {
      const tapped = await checkedPlay(browser, url, viewport, 'story-long-path', tapOrTypeAnswer);
      await tapped.page.close();
      report('tapping what is offered', tapped.touches);
      const { name: smallestName, height } = tapped.smallest;
      console.log(`  the smallest control met: ${smallestName.slice(0, 30)}, ${height.toFixed(1)} px tall`);
    }
  }
  if (!typingOnly) {
    console.log('from the death ending back to the question before it, 360×640 with touch:');
    const { how, touches } = await wayBackFromDeath(browser, url, viewports[0][1]);
    report(how, touches);
  }
});
