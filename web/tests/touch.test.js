// The web edition played by touch, in headless chromium: the menu is tapped like any question,
// every control is a finger's size, the on-screen keyboard stays closed at a pause, and a
// landscape phone keeps a dozen rows of text in view.
'use strict';

const assert = require('node:assert/strict');
const { after, afterEach, before, test } = require('node:test');
const {
  answer,
  axeViolations,
  cueShown,
  gameText,
  goldenTranscript,
  optionsOffered,
  pagesForTests,
  readToNewest,
  stateOf,
  tapAtPause,
  tapOption,
} = require('./game-page.js');

const { open, closeLast } = pagesForTests({ before, after, afterEach }, assert);

const portrait = { width: 360, height: 640, isMobile: true, hasTouch: true };
const landscape = { width: 640, height: 360, isMobile: true, hasTouch: true };

const fieldHasFocus = (page) => page.evaluate(() => document.activeElement.tagName === 'INPUT');

test('on a phone the menu is tapped: info, the menu again and start, each one tap in the group of options', async () => {
  const page = await open(portrait);
  const menu = await optionsOffered(page);
  assert.deepEqual(menu.map(({ answer: typed }) => typed), ['s', 'i', 'e']);
  assert.ok(menu.every(({ name, inView }) => /^\* \[[sie]\]\S+ +\*$/.test(name) && inView), JSON.stringify(menu));
  assert.equal(await page.$$eval('#transcript [role=group]', (groups) => groups.length), 1);
  assert.equal(await fieldHasFocus(page), false, 'the keyboard opens over the menu');

  assert.equal(await tapOption(page, 'i'), 1);
  assert.deepEqual((await optionsOffered(page)).map(({ answer: typed }) => typed), ['s', 'i', 'e'],
    'the menu again after the info screen');
  await tapOption(page, 's');
  // The name is the one thing typed: the field takes the focus, and the keyboard opens.
  assert.deepEqual(await optionsOffered(page), []);
  assert.equal(await fieldHasFocus(page), true);
  await answer(page, 'Anna');
  assert.equal(await stateOf(page), 'paused');
  const { output, inputLines } = goldenTranscript('story-long-path');
  assert.ok(output.startsWith(await gameText(page)));
  assert.deepEqual(inputLines.slice(0, 3), ['i', 's', 'Anna']);
});

test('the menu\'s end is tapped too, and "e" typed at the menu still ends the game', async () => {
  for (const how of ['tapped', 'typed']) {
    const page = await open(portrait);
    if (how === 'tapped') {
      await tapOption(page, 'e');
    } else {
      await page.tap('#answer');
      await answer(page, 'e');
    }
    assert.equal(await stateOf(page), 'paused', how);
    await tapAtPause(page);
    assert.equal(await stateOf(page), 'over', how);
    // "E" and "e" say the same farewell.
    assert.equal(await gameText(page), goldenTranscript('menu-quit-capital').output, how);
    await closeLast();
  }
});

// Every control a finger aims at that is shown now, with its height and its gap to the next
// option below it; whether each option is drawn as a button.
function controlsShown(page) {
  return page.evaluate(() => {
    const options = [...document.querySelectorAll('#transcript [role=button]')];
    const buttons = [...document.querySelectorAll('main button')].filter((button) => !button.hidden &&
      button.getBoundingClientRect().height > 0);
    const heightOf = (control) => control.getBoundingClientRect().height;
    return {
      controls: [...options, ...buttons].map((control) => ({
        name: control.id || control.textContent.trim(),
        height: heightOf(control),
      })),
      // From the top of one option to the top of the next.
      pitches: options.slice(1).map((option, index) =>
        option.getBoundingClientRect().top - options[index].getBoundingClientRect().top),
      looks: options.map((option) => {
        const style = getComputedStyle(option);
        return { underlined: style.textDecorationLine.includes('underline'), framed: parseFloat(style.borderTopWidth) > 0 ||
          style.boxShadow !== 'none' };
      }),
    };
  });
}

function assertFingerSized({ controls, pitches, looks }, where) {
  const small = controls.filter(({ height }) => height < 44);
  assert.deepEqual(small, [], `${where}: controls under 44 px`);
  assert.ok(pitches.every((pitch) => pitch >= 44), `${where}: options ${pitches} px apart`);
  assert.ok(looks.every(({ underlined, framed }) => !underlined && framed), `${where}: ${JSON.stringify(looks)}`);
}

test('from 320 to 768 px wide every option, the cue, the pause\'s control and the buttons are 44 px tall', async () => {
  for (const width of [320, 360, 414, 768]) {
    for (const height of [640, 360]) {
      const where = `${width}×${height}`;
      const page = await open({ width, height, isMobile: true, hasTouch: true });
      assertFingerSized(await controlsShown(page), `${where}, menu`);
      await answer(page, 's');
      await answer(page, 'Anna');
      assertFingerSized(await controlsShown(page), `${where}, pause`);
      await tapAtPause(page);
      const cueWasShown = !(await page.$eval('#more', (cue) => cue.hidden));
      assertFingerSized(await controlsShown(page), `${where}, question${cueWasShown ? ' with the cue' : ''}`);
      await readToNewest(page);
      assertFingerSized(await controlsShown(page), `${where}, question`);
      assert.deepEqual(await axeViolations(page), [], where);
      await closeLast();
    }
  }
});

test('the pause\'s control says what it says on one line from 320 px', async () => {
  for (const width of [320, 360, 414, 640, 1280]) {
    const page = await open({ width, height: 640, isMobile: width < 1000, hasTouch: width < 1000 });
    await answer(page, 's');
    await answer(page, 'Anna');
    await readToNewest(page);
    const lines = await page.$eval('#continue', (button) => {
      const range = document.createRange();
      range.selectNodeContents(button);
      return new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
    });
    assert.equal(lines, 1, `${width} px`);
    await closeLast();
  }
});

test('on a touch screen no pause leaves the keyboard open, the one after the name included', async () => {
  const page = await open(portrait);
  await tapOption(page, 's');
  await answer(page, 'Anna');
  assert.equal(await stateOf(page), 'paused');
  assert.equal(await fieldHasFocus(page), false, 'the name\'s pause');
  await tapAtPause(page);
  const { inputLines } = goldenTranscript('errand-game-over');
  let pauses = 1;
  for (const number of inputLines.slice(2)) {
    while ((await stateOf(page)) === 'paused') {
      assert.equal(await fieldHasFocus(page), false, `pause ${pauses}`);
      ++pauses;
      await tapAtPause(page);
    }
    if ((await stateOf(page)) === 'over') {
      break;
    }
    await tapOption(page, number);
  }
  // The death pauses once more before the game is over.
  while ((await stateOf(page)) === 'paused') {
    assert.equal(await fieldHasFocus(page), false, `pause ${pauses}`);
    ++pauses;
    await tapAtPause(page);
  }
  assert.ok(pauses >= 2, `${pauses} pauses`);
  assert.equal(await stateOf(page), 'over');
});

test('at 640×360 a dozen rows of text stay in view while the cue or the pause\'s control shows', async () => {
  const page = await open(landscape);
  const seen = new Set();
  const checkRows = async () => {
    const shown = await page.$$eval('#more, #continue', (controls) =>
      controls.filter((control) => !control.hidden).map((control) => control.id));
    shown.forEach((id) => seen.add(id));
    if (shown.length > 0) {
      const rows = await page.$eval('#transcript', (view) =>
        view.clientHeight / parseFloat(getComputedStyle(view).lineHeight));
      assert.ok(rows >= 12, `${rows.toFixed(2)} rows with ${shown}`);
    }
  };
  const readOn = async () => {
    await checkRows();
    while (await cueShown(page)) {
      await page.tap('#more');
      await checkRows();
    }
  };
  for (const line of goldenTranscript('story-long-path').inputLines.slice(0, 10)) {
    while ((await stateOf(page)) === 'paused') {
      await readOn();
      await tapAtPause(page);
    }
    await readOn();
    await (line === 'Anna' ? answer(page, line) : tapOption(page, line));
  }
  assert.deepEqual([...seen].sort(), ['continue', 'more']);
});

test('hover styles apply only where the device can hover', async () => {
  const page = await open(portrait);
  const outside = await page.evaluate(() => {
    const found = [];
    const visit = (rules, underHover) => {
      for (const rule of rules) {
        if (rule instanceof CSSMediaRule) {
          visit(rule.cssRules, underHover || /\(hover: *hover\)/.test(rule.conditionText));
        } else if (rule.selectorText?.includes(':hover') && !underHover) {
          found.push(rule.selectorText);
        }
      }
    };
    for (const sheet of document.styleSheets) {
      visit(sheet.cssRules, false);
    }
    return found;
  });
  assert.deepEqual(outside, []);
  // A finger resting on an option after the tap gives it no hover look.
  const option = (await optionsOffered(page))[0];
  await page.touchscreen.touchStart(option.x, option.y);
  const background = await page.$eval('#transcript [role=button]', (line) => getComputedStyle(line).backgroundColor);
  await page.touchscreen.touchEnd();
  const resting = await page.$$eval('#transcript [role=button]', (lines) =>
    lines.map((line) => getComputedStyle(line).backgroundColor));
  assert.ok(resting.every((colour) => colour === resting[1]) && background === resting[1], `${background} ${resting}`);
});
