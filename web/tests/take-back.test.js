// "Zurück" in headless chromium: the last answer taken back, the screen before it shown again,
// what a reload then resumes, and what a keyboard and a screen reader meet.
'use strict';

const assert = require('node:assert/strict');
const { after, afterEach, before, test } = require('node:test');
const {
  answer,
  axeViolations,
  echoedLines,
  gameText,
  goldenTranscript,
  optionsOffered,
  pagesForTests,
  play,
  pressAtPause,
  stateOf,
  tapAtPause,
  tapOption,
  untilNextWait,
  waitsOf,
} = require('./game-page.js');

test('the answer taken back is the last one, and after an ending the one that led there', async () => {
  const { withoutLastAnswer, takenBackWords } = await import('../page/take-back.js');
  const cases = [
    [['s'], false, []],
    [['s', 'Anna'], false, ['s']],
    [['s', 'Anna', null], false, ['s', 'Anna']],
    [['s', 'Anna', null, '2', '3', '1', '5', '1', '3', null], true, ['s', 'Anna', null, '2', '3', '1', '5', '1']],
    [['e', null], true, []],
    [['i', 's', 'Anna', null, '1', null, null], true, ['i', 's', 'Anna', null]],
    [[], false, []],
  ];
  for (const [played, over, kept] of cases) {
    assert.deepEqual(withoutLastAnswer(played, over), kept, `${JSON.stringify(played)} ${over}`);
  }
  assert.equal(takenBackWords('3'), 'Antwort „3“ zurückgenommen.');
  assert.notEqual(takenBackWords(''), takenBackWords(null));
});

const { open, closeLast } = pagesForTests({ before, after, afterEach }, assert);

const phone = { width: 360, height: 640, isMobile: true, hasTouch: true };

const takeBackShown = (page) => page.$eval('#take-back', (button) => !button.hidden && !button.disabled);
const announced = (page) => page.$eval('[role=status]', (status) => status.textContent.trim());

async function takeBack(page, press = () => page.click('#take-back')) {
  const before = await waitsOf(page);
  await press();
  await untilNextWait(page, before);
}

// What the player sees and what the game has been told, to compare before and after.
async function screen(page) {
  return {
    text: await gameText(page),
    echoes: await echoedLines(page),
    state: await stateOf(page),
    options: (await optionsOffered(page)).map(({ name }) => name),
  };
}

test('at a question, at a pause and after the death ending "Zurück" brings back the screen before the answer', async () => {
  const { inputLines, output } = goldenTranscript('errand-game-over');
  const page = await open();
  const screens = [];
  let lines = [...inputLines];
  // Every wait of the death path, each with what the player had answered by then.
  while ((await stateOf(page)) !== 'over') {
    screens.push(await screen(page));
    if ((await stateOf(page)) === 'paused') {
      await pressAtPause(page, 'x');
    } else {
      await answer(page, lines.shift());
    }
  }
  assert.equal(await gameText(page), output);
  // After the ending: back to the magician's question, the answer 3 undone with the pause
  // after it.
  await takeBack(page);
  const magician = screens.findLast(({ state }) => state === 'reading');
  assert.deepEqual(await screen(page), magician);
  assert.ok(magician.options.some((option) => option.startsWith('4. ')), magician.options.join('|'));
  assert.equal(await page.$eval('#ending', (ending) => ending.hidden), true);
  assert.equal(await page.$eval('#answer', (field) => field.disabled), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  assert.equal(await announced(page), 'Antwort „3“ zurückgenommen.');
  assert.equal(await page.$eval('#more', (cue) => cue.hidden), true, 'the options are below the view');
  // Each take-back in a row goes back one wait more: the text each time is the console's up to
  // that question, and the pause after the name gives back the name's prompt.
  for (let back = screens.indexOf(magician) - 1; back >= 0; --back) {
    await takeBack(page);
    assert.deepEqual(await screen(page), screens[back], `wait ${back}`);
    assert.ok(output.startsWith(screens[back].text));
  }
  // At the menu there is nothing left to take back.
  assert.equal(await page.$eval('#take-back', (button) => button.hidden), true);
  // The game goes on from there as ever.
  lines = [...inputLines];
  await play(page, lines);
  assert.equal(await gameText(page), output);
});

test('after "Zurück" a reload resumes the shortened play, and ↑ still brings back the answer taken back', async () => {
  const { inputLines, output } = goldenTranscript('story-shortest');
  const page = await open();
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  await answer(page, inputLines[2]);
  await answer(page, inputLines[3]);
  await takeBack(page);
  await takeBack(page);
  const shortened = await screen(page);
  assert.deepEqual(shortened.echoes, ['s', 'Anna']);
  assert.equal(shortened.state, 'reading');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('#answer', (field) => field.value), inputLines[3]);
  await page.$eval('#answer', (field) => { field.value = ''; });

  await page.reload();
  await page.waitForSelector('body[data-state=reading]');
  assert.deepEqual(await screen(page), shortened);
  await play(page, inputLines.slice(2));
  assert.equal(await gameText(page), output);
});

test('on a phone "Zurück" is one tap from the death ending back to the magician, whose options tap as before', async () => {
  const { inputLines, output } = goldenTranscript('errand-game-over');
  const page = await open(phone);
  await tapOption(page, 's');
  await answer(page, 'Anna');
  for (const number of inputLines.slice(2)) {
    while ((await stateOf(page)) === 'paused') {
      await tapAtPause(page);
    }
    await tapOption(page, number);
  }
  while ((await stateOf(page)) === 'paused') {
    await tapAtPause(page);
  }
  assert.equal(await stateOf(page), 'over');
  await takeBack(page, () => page.tap('#take-back'));
  assert.equal(await page.evaluate(() => document.activeElement.tagName), 'DIV', 'the keyboard opened');
  const options = await optionsOffered(page);
  assert.equal(options.length, 4);
  await tapOption(page, '3');
  while ((await stateOf(page)) === 'paused') {
    await tapAtPause(page);
  }
  assert.equal(await gameText(page), output);
});

test('"Zurück" is reached and pressed by keyboard, named for screen readers, told once, with one transcript', async () => {
  const page = await open({ width: 1280, height: 800 });
  assert.equal(await page.$eval('#take-back', (button) => button.hidden), true, 'nothing to take back at the menu');
  await answer(page, 's');
  await answer(page, 'Anna');
  assert.equal(await takeBackShown(page), true);
  const before = await screen(page);
  // Shift+Tab from the field goes back over the transcript to "Neu beginnen", then "Zurück".
  const reached = [];
  await page.keyboard.down('Shift');
  while (reached.at(-1) !== 'take-back' && reached.length < 6) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => document.activeElement.id));
  }
  await page.keyboard.up('Shift');
  assert.deepEqual(reached.slice(-3), ['transcript', 'restart', 'take-back']);
  await takeBack(page, () => page.keyboard.press('Enter'));
  assert.equal(await stateOf(page), 'reading');
  assert.deepEqual((await screen(page)).echoes, ['s']);
  assert.notDeepEqual(await screen(page), before);
  assert.equal(await announced(page), 'Antwort „Anna“ zurückgenommen.');
  const tree = await page.accessibility.snapshot();
  const roles = [];
  const visit = (node) => {
    roles.push(`${node.role}:${node.name ?? ''}`);
    (node.children ?? []).forEach(visit);
  };
  visit(tree);
  assert.equal(roles.filter((role) => role.startsWith('log:')).length, 1, roles.join(' '));
  assert.ok(roles.includes('button:Zurück'), roles.join(' '));
  assert.equal(await page.$$eval('[role=status], [role=alert], [aria-live]', (regions) => regions.length), 2);
  assert.deepEqual(await axeViolations(page), []);
  // The next wait says only what it has to say.
  await answer(page, 'Anna');
  assert.doesNotMatch(await announced(page), /zurückgenommen/);
});

test('no "Zurück" where nothing can be taken back: the first menu, a new game, a replay under way', async () => {
  const page = await open();
  assert.equal(await page.$eval('#take-back', (button) => button.hidden), true);
  await answer(page, 's');
  assert.equal(await takeBackShown(page), true);
  const before = await waitsOf(page);
  await page.click('#restart');
  await page.click('#restart');
  await untilNextWait(page, before);
  assert.equal(await page.$eval('#take-back', (button) => button.hidden), true);
  // A long stored play replays in slices: meanwhile "Zurück" is there and does nothing.
  await page.evaluate(() => {
    const build = document.querySelector('script[data-wasm]').dataset.wasm;
    sessionStorage.setItem('ulv-played', JSON.stringify({ build, played: ['s', 'Anna', null, ...Array(3000).fill('1')] }));
  });
  await page.reload();
  await page.waitForSelector('#take-back:disabled:not([hidden])', { timeout: 5000 });
  await page.waitForSelector('body[data-state=reading]', { timeout: 30000 });
  assert.equal(await takeBackShown(page), true);
});
