// The web edition in a real browser: Debian's chromium, headless, driven by puppeteer-core, on
// the built site served by the test itself on 127.0.0.1.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { after, afterEach, before, test } = require('node:test');
const {
  answer,
  axeViolations,
  cueShown,
  echoedLines,
  gameText,
  goldenTranscript,
  openGame,
  optionsOffered,
  pagesForTests,
  play,
  pressAtPause,
  readToNewest,
  serveSite,
  siteDir,
  stateOf,
  tapAtPause,
  tapOption,
  untilOptionsSettle,
  untilNextWait,
  waitsOf,
} = require('./game-page.js');

const pages = pagesForTests({ before, after, afterEach }, assert);
const { open, closeLast } = pages;

// A copy of the site to change: without the .gz and .br files, which would stand for the
// changed files as they were.
function copySite(intoDir, leaveOut = () => false) {
  for (const file of fs.readdirSync(siteDir)) {
    if (!/\.(gz|br)$/.test(file) && !leaveOut(file)) {
      fs.copyFileSync(path.join(siteDir, file), path.join(intoDir, file));
    }
  }
}

function textOfLines(page, selector = '#transcript .line') {
  return page.$$eval(selector, (lines) => lines.map((line) => line.textContent));
}

// "Neu beginnen" pressed, and pressed again where it asks, until the new game shows its menu.
async function startOverConfirmed(page) {
  const before = await waitsOf(page);
  await page.click('#restart');
  if ((await page.$eval('#restart', (button) => button.textContent)) !== 'Neu beginnen') {
    await page.click('#restart');
  }
  await untilNextWait(page, before);
}

test('a whole path to the end of the beta shows exactly the console game\'s text', async () => {
  const page = await open();
  const { inputLines, output } = goldenTranscript('story-shortest');
  await play(page, inputLines);
  assert.equal(await gameText(page), output);
  assert.deepEqual(await echoedLines(page), inputLines);
  assert.equal(await page.$eval('#ending', (ending) => ending.hidden), false);
  assert.match(await page.$eval('#ending', (ending) => ending.textContent), /Das Spiel ist zu Ende/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'play-again');
  // The field and Senden are out of play, look it, and the Tab key passes them by.
  const controls = await page.$$eval('#answer, #send', (elements) => elements.map((element) =>
    ({ disabled: element.disabled, opacity: Number(getComputedStyle(element).opacity) })));
  assert.deepEqual(controls.map((control) => control.disabled), [true, true]);
  assert.ok(controls.every((control) => control.opacity < 1));
  const tabbedTo = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    tabbedTo.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.ok(tabbedTo.includes('play-again'), tabbedTo.join());
  assert.ok(!tabbedTo.includes('answer') && !tabbedTo.includes('send'), tabbedTo.join());
});

test('the death ending, then "play again" starts a new game from the title', async () => {
  const page = await open();
  const { inputLines, output } = goldenTranscript('errand-game-over');
  await play(page, inputLines);
  assert.equal(await gameText(page), output);
  assert.equal(await stateOf(page), 'over');

  const before = await waitsOf(page);
  await page.click('#play-again');
  await untilNextWait(page, before);
  const { output: menuOnly } = goldenTranscript('menu-end-of-input');
  assert.equal(await gameText(page), menuOnly);
  assert.deepEqual(await echoedLines(page), []);
  assert.equal(await page.$eval('#ending', (ending) => ending.hidden), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  // The new game plays on its own: leaving from its menu ends it as the first game ended.
  await play(page, ['e']);
  assert.match(await gameText(page), /Du hast das Ulv verlassen!\n/);
});

test('a key meant for the game ends a pause, is neither shown nor typed, and the focus stays in the field', async () => {
  for (const key of ['x', '3', 'Enter', 'Space', 'Escape', 'Backspace']) {
    const page = await open();
    await answer(page, 's');
    await answer(page, 'Anna');
    assert.equal(await stateOf(page), 'paused', key);
    assert.equal(await page.$eval('#continue', (hint) => hint.hidden), false, key);
    const linesBefore = await textOfLines(page);
    await pressAtPause(page, key);
    assert.equal(await stateOf(page), 'reading', key);
    assert.equal(await page.$eval('#continue', (hint) => hint.hidden), true, key);
    assert.equal(await page.$eval('#answer', (field) => field.value), '', key);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'answer', key);
    const linesAfter = await textOfLines(page);
    assert.deepEqual(linesAfter.slice(0, linesBefore.length), linesBefore, key);
    assert.deepEqual(await echoedLines(page), ['s', 'Anna'], key);
    // Had the key reached the answer, "2" would not be the answer 2.
    await answer(page, '2');
    assert.match(await gameText(page), /Du folgst brav dem Ruf nach unten/, key);
    assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2'], key);
    await closeLast();
  }
});

test('Backspace and an umlaut in the name: the name is what the field showed', async () => {
  const page = await open();
  await answer(page, 's');
  const before = await waitsOf(page);
  await page.type('#answer', 'Jöx');
  await page.keyboard.press('Backspace');
  await page.type('#answer', 'rg');
  await page.keyboard.press('Enter');
  await untilNextWait(page, before);
  assert.deepEqual(await echoedLines(page), ['s', 'Jörg']);
  assert.match(await gameText(page), /\nWillkommen, Jörg!\n/);
  await pressAtPause(page, 'Enter');
  assert.match(await gameText(page), /'Komm runter zum Essen, Jörg!'\n/);
});

test('the live region receives the game\'s text, but not the echo of an answer', async () => {
  const page = await open();
  const log = await page.$('[role=log]');
  assert.ok(log);
  assert.equal(await log.evaluate((element) => element.getAttribute('aria-label')), 'Spieltext');
  await answer(page, 's');
  await answer(page, 'Anna');
  const names = [];
  const collect = (node) => {
    if (node.name) {
      names.push(node.name);
    }
    (node.children || []).forEach(collect);
  };
  collect(await page.accessibility.snapshot({ root: log, interestingOnly: false }));
  const heard = names.join('\n');
  assert.match(heard, /Wie lautet dein Name\?/);
  assert.match(heard, /Willkommen, Anna!/);
  assert.match(heard, /MENÜ/);
  // "Anna" is heard once, inside the greeting: the echoed line is not in the live region.
  assert.deepEqual(names.filter((name) => name.trim() === 'Anna' || name.trim() === 's'), []);
});

test('keyboard alone plays a whole game and the next one, with the focus visible', async () => {
  const page = await open();
  const focused = () => page.evaluate(() => document.activeElement.id);
  const outlineOfFocus = () =>
    page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  assert.equal(await focused(), 'answer');
  for (const line of ['s', 'Anna']) {
    const before = await waitsOf(page);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await untilNextWait(page, before);
    assert.equal(await focused(), 'answer');
  }
  await pressAtPause(page, 'Enter');
  const { inputLines } = goldenTranscript('story-shortest');
  for (const line of inputLines.slice(2)) {
    const before = await waitsOf(page);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await untilNextWait(page, before);
  }
  await pressAtPause(page, 'Enter');
  assert.equal(await stateOf(page), 'over');
  assert.equal(await focused(), 'play-again');
  assert.notEqual(await outlineOfFocus(), 'none');

  const before = await waitsOf(page);
  await page.keyboard.press('Enter');
  await untilNextWait(page, before);
  assert.equal(await focused(), 'answer');
  assert.notEqual(await outlineOfFocus(), 'none');
  // At the menu, as at a question, Tab from the empty field goes to the first choice.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent.trim()), '* [s]Start      *');
  assert.notEqual(await outlineOfFocus(), 'none');
});

test('on a phone (360×640) narration never scrolls sideways, boxes stay whole, a tap goes on', async () => {
  const page = await open({ width: 360, height: 640, isMobile: true, hasTouch: true });
  const field = await page.$('#answer');
  // Senden stays on the field's row.
  const rows = await page.$$eval('#answer, #send', (elements) =>
    elements.map((element) => {
      const { top, left, right } = element.getBoundingClientRect();
      return { top, left, right };
    }));
  assert.ok(Math.abs(rows[0].top - rows[1].top) < 2 && rows[1].left > rows[0].right,
    `Senden at ${JSON.stringify(rows[1])}, the field at ${JSON.stringify(rows[0])}`);
  assert.equal(await field.evaluate((input) => input.type), 'text');
  assert.equal(await field.evaluate((input) => input.getAttribute('enterkeyhint')), 'send');
  await answer(page, 's');
  await answer(page, 'Anna');
  assert.equal(await stateOf(page), 'paused');
  const before = await waitsOf(page);
  await page.touchscreen.tap(180, 200);
  await untilNextWait(page, before);
  assert.equal(await stateOf(page), 'reading');
  // At a question the keyboard stays closed: the field is ready, but not focused.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'transcript');
  assert.equal(await field.evaluate((input) => input.readOnly), false);
  for (const number of ['2', '3', '1']) {
    await tapOption(page, number);
  }

  const layout = await page.evaluate(() => {
    const transcript = document.getElementById('transcript');
    const lines = [...transcript.querySelectorAll('.line')];
    const oneLineHeight = parseFloat(getComputedStyle(lines[0]).lineHeight);
    return {
      pageOverflow: document.documentElement.scrollWidth - window.innerWidth,
      transcriptOverflow: transcript.scrollWidth - transcript.clientWidth,
      widestLine: Math.max(...lines.map((line) => line.scrollWidth - line.clientWidth)),
      wrappedNarration: lines.filter((line) => line.getClientRects()[0].height > oneLineHeight * 1.5)
        .length,
      boxes: lines
        .filter((line) => line.classList.contains('box'))
        .map((line) => ({ text: line.textContent, height: line.getBoundingClientRect().height,
          lineHeight: parseFloat(getComputedStyle(line).lineHeight),
          overflow: line.scrollWidth - line.clientWidth })),
    };
  });
  assert.ok(layout.pageOverflow <= 0, `page overflows by ${layout.pageOverflow}px`);
  assert.ok(layout.transcriptOverflow <= 0, `transcript overflows by ${layout.transcriptOverflow}px`);
  assert.ok(layout.widestLine <= 0, `a line overflows by ${layout.widestLine}px`);
  // Long narration lines were there, and they wrapped instead of running off the side.
  assert.ok(layout.wrappedNarration > 0);
  assert.ok(layout.boxes.length >= 10);
  for (const box of layout.boxes) {
    assert.ok(box.height < box.lineHeight * 1.5, `box line "${box.text}" wrapped`);
    assert.ok(box.overflow <= 0, `box line "${box.text}" overflows`);
  }
});

test('new text taller than the view is shown from its first line, short text at the newest', async () => {
  const page = await open({ width: 360, height: 400 });
  const view = () =>
    page.$eval('#transcript', (transcript) => ({
      top: transcript.scrollTop,
      bottom: transcript.scrollHeight - transcript.scrollTop - transcript.clientHeight,
      lines: transcript.querySelectorAll('.line').length,
    }));
  await answer(page, 's');
  assert.ok((await view()).bottom <= 1, 'a short reply leaves the view at the newest line');
  await answer(page, 'Anna');
  const beforePause = await view();
  await pressAtPause(page, 'x');
  const afterPause = await view();
  const firstNew = await page.$eval(
    '#transcript',
    (transcript, index) => {
      const line = transcript.querySelectorAll('.line')[index];
      const top = line.getBoundingClientRect().top - transcript.getBoundingClientRect().top + transcript.scrollTop;
      return { top, height: transcript.scrollHeight - top, viewHeight: transcript.clientHeight };
    },
    beforePause.lines,
  );
  assert.ok(firstNew.height > firstNew.viewHeight, 'the prologue is taller than the view');
  // A line's place may fall between two pixels; the view's scroll is a whole one.
  assert.ok(Math.abs(afterPause.top - firstNew.top) < 1, `${afterPause.top} for ${firstNew.top}`);
  assert.ok(afterPause.bottom > 0, 'the newest line is still below the view, unread');
  assert.equal(await cueShown(page), true);
});

test('a name that looks like HTML is shown as typed, never as markup', async () => {
  for (const name of ['<img/src=x/onerror=alert(1)>', '<b>fett</b>&amp;', '<img src=x onerror=alert(1)>']) {
    const page = await open();
    await answer(page, 's');
    await answer(page, name);
    // The name is one word: what follows a blank stays pending, as on the console.
    const word = name.split(' ')[0];
    assert.deepEqual(await echoedLines(page), ['s', name], name);
    assert.match(await gameText(page), new RegExp(`\nWillkommen, ${word.replace(/[()]/g, '\\$&')}!\n`));
    assert.equal(await page.$$eval('#transcript img, #transcript b', (found) => found.length), 0);
    await closeLast();
  }
});

// The page's own policy, on a copy of the site whose page also holds what an attacker would
// smuggle in: an inline script, an inline handler, and eval from one of the site's own scripts.
test('the page runs no inline script and no eval, only its own scripts and WebAssembly', async () => {
  const probeDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ulv-csp-'));
  copySite(probeDir);
  fs.writeFileSync(
    path.join(probeDir, 'probe.js'),
    [
      "try { eval('window.evalRan = true'); } catch { }",
      "try { new Function('window.functionRan = true')(); } catch { }",
    ].join('\n'),
  );
  const page = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  const smuggled = [
    '<script>window.inlineRan = true;</script>',
    '<img src="missing.png" alt="" onerror="window.handlerRan = true">',
    '<script src="probe.js"></script>',
  ].join('\n');
  fs.writeFileSync(path.join(probeDir, 'index.html'), page.replace('</main>', `${smuggled}\n</main>`));

  const probeSite = await serveSite(probeDir);
  try {
    const game = await openGame(pages.browser, probeSite.url);
    // The smuggled markup is on the page: what it tried was refused, not missing.
    assert.equal(await game.page.$$eval('img[onerror], script[src="probe.js"]', (found) => found.length), 2);
    const outcome = await game.page.evaluate(() => ({
      inline: window.inlineRan === true,
      handler: window.handlerRan === true,
      eval: window.evalRan === true,
      function: window.functionRan === true,
    }));
    assert.deepEqual(outcome, { inline: false, handler: false, eval: false, function: false });
    // The game itself still runs under the policy.
    await answer(game.page, 'e');
    assert.match(await gameText(game.page), /Du hast das Ulv verlassen!/);
    await game.page.close();
  } finally {
    probeSite.server.close();
    fs.rmSync(probeDir, { recursive: true, force: true });
  }
});

const phone = { width: 360, height: 640, isMobile: true, hasTouch: true };
const viewports = [
  ['360×640 touch', phone],
  ['640×360', { width: 640, height: 360 }],
  ['1280×800', { width: 1280, height: 800 }],
];

// Where the view is: whether the newest line with text is in it, where its bottom is, and what
// the pager shows.
function pagerView(page) {
  return page.evaluate(() => {
    const transcript = document.getElementById('transcript');
    const lines = [...transcript.querySelectorAll('.line')].filter((line) => line.textContent.trim());
    return {
      newestInView: lines[lines.length - 1].getBoundingClientRect().bottom <=
        transcript.getBoundingClientRect().bottom + 1,
      cue: !document.getElementById('more').hidden,
      hint: !document.getElementById('continue').hidden,
      bottom: transcript.scrollTop + transcript.clientHeight,
      field: document.getElementById('answer').value,
      focused: document.activeElement.id,
    };
  });
}

// How each viewport reads on at a question: a tap on the cue on the phone, Space and Enter in
// the empty field elsewhere. At a pause a key for the game reads on; at the end, Enter on
// "Noch einmal spielen".
const readingOn = {
  '360×640 touch': (page) => page.tap('#more'),
  '640×360': (page) => page.keyboard.press('Space'),
  '1280×800': (page) => page.keyboard.press('Enter'),
};

test('at every wait of a long path the newest line is in view or the cue shows, and reading on reaches it', async () => {
  const { inputLines, output } = goldenTranscript('town-tavern-information');
  for (const [name, viewport] of viewports) {
    const page = await open(viewport);
    const lines = [...inputLines];
    let screenfuls = 0;
    for (;;) {
      const state = await stateOf(page);
      const waits = await waitsOf(page);
      const echoes = await echoedLines(page);
      let view = await pagerView(page);
      assert.ok(view.newestInView || view.cue, `${name}, wait ${waits}: the newest line is hidden, no cue`);
      while (view.cue) {
        assert.equal(view.hint, false, `${name}: the cue stands in for the pause's hint`);
        if (state === 'reading') {
          const atQuestion = (await optionsOffered(page)).length > 0;
          assert.equal(view.focused, atQuestion && viewport === phone ? 'transcript' : 'answer');
          await readingOn[name](page);
        } else if (state === 'paused') {
          await page.keyboard.press('x');
        } else {
          assert.equal(view.focused, 'play-again');
          await page.keyboard.press('Enter');
        }
        const next = await pagerView(page);
        assert.ok(next.bottom > view.bottom,
          `${name}, wait ${waits} (${state}): reading on did not move the view: ${JSON.stringify([view, next])}`);
        // Reading on is no answer and no key for the game.
        assert.equal(next.field, '');
        assert.equal(await waitsOf(page), waits);
        assert.equal(await stateOf(page), state);
        assert.deepEqual(await echoedLines(page), echoes);
        view = next;
        ++screenfuls;
      }
      assert.ok(view.newestInView, `${name}, wait ${waits}: the cue went before the newest line came`);
      assert.equal(view.hint, state === 'paused');
      if (state === 'over') {
        break;
      }
      if (state === 'paused') {
        await pressAtPause(page, 'x');
      } else {
        await answer(page, lines.shift());
      }
    }
    assert.equal(await gameText(page), output, name);
    if (name !== '1280×800') {
      assert.ok(screenfuls > 5, `${name}: only ${screenfuls} screenfuls were hidden`);
    }
    await closeLast();
  }
});

test('an answer typed while text is still below the view is sent all the same', async () => {
  const page = await open({ width: 640, height: 360 });
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  assert.equal(await cueShown(page), true, 'the prologue\'s question starts out of view');
  await answer(page, '2');
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2']);
  assert.match(await gameText(page), /Du folgst brav dem Ruf nach unten/);
});

// What the options of the current question are on the page, and whether the focus is in a
// field: on a touch screen no field may hold it at a question, or the keyboard would open.
function questionOnPage(page) {
  return page.evaluate(() => ({
    groups: [...document.querySelectorAll('#transcript [role=group]')].map((group) =>
      [...group.children].map((line) => line.getAttribute('role'))),
    names: [...document.querySelectorAll('#transcript [role=button]')].map((option) => option.textContent),
    tabbable: [...document.querySelectorAll('#transcript [role=button]')].every((option) => option.tabIndex === 0),
    fieldFocused: ['INPUT', 'TEXTAREA'].includes(document.activeElement.tagName) ||
      document.activeElement.isContentEditable,
  }));
}

test('on a phone each answer is one tap on its option, the old options are text, the story follows the taps', async () => {
  for (const name of ['story-shortest', 'town-rich-armour-and-book', 'errand-game-over']) {
    const page = await open(phone);
    const { inputLines, output } = goldenTranscript(name);
    // The menu and the name are typed; everything after them is tapped.
    await answer(page, inputLines[0]);
    await answer(page, inputLines[1]);
    for (const number of inputLines.slice(2)) {
      while ((await stateOf(page)) === 'paused') {
        await tapAtPause(page);
      }
      const question = await questionOnPage(page);
      assert.equal(question.fieldFocused, false, `${name}: a field has the focus at a question`);
      assert.deepEqual(question.groups, [question.names.map(() => 'button')], name);
      assert.ok(question.tabbable, name);
      assert.ok(question.names.length >= 2 && question.names.every((option, index) =>
        option.startsWith(`${index + 1}. `) && output.includes(`\n${option}\n`)), question.names.join('|'));
      await page.$$eval('#transcript [role=button]', (options) => options.forEach((option) => {
        option.answeredBefore = true;
      }));
      const echoes = await echoedLines(page);
      await tapOption(page, number);
      assert.deepEqual(await echoedLines(page), [...echoes, number], name);
      // Once answered, the options are plain lines again, and a tap on one answers nothing.
      const old = await page.$$eval('#transcript .line', (lines) => lines.filter((line) => line.answeredBefore)
        .map((line) => ({ role: line.getAttribute('role'), tabbable: line.hasAttribute('tabindex'),
          inGroup: line.closest('[role=group]') !== null })));
      assert.ok(old.length >= 2 && old.every((line) => !line.role && !line.tabbable && !line.inGroup),
        `${name}: ${JSON.stringify(old)}`);
      if ((await stateOf(page)) === 'reading') {
        // Scrolled back to, as a player swipes, an old option is a line like any other.
        const waits = await waitsOf(page);
        const echoesNow = await echoedLines(page);
        const at = await page.$$eval('#transcript .line', (lines) => {
          const line = lines.filter((candidate) => candidate.answeredBefore).pop();
          line.scrollIntoView({ block: 'center' });
          const box = line.getBoundingClientRect();
          return { x: box.left + 20, y: (box.top + box.bottom) / 2 };
        });
        await page.touchscreen.tap(at.x, at.y);
        assert.deepEqual(await echoedLines(page), echoesNow, `${name}: an old option answered`);
        assert.equal(await waitsOf(page), waits, name);
        assert.equal((await questionOnPage(page)).fieldFocused, false, name);
      }
    }
    while ((await stateOf(page)) === 'paused') {
      await tapAtPause(page);
    }
    assert.equal(await stateOf(page), 'over', name);
    assert.equal(await gameText(page), output, name);
    assert.deepEqual(await echoedLines(page), inputLines, name);
    await closeLast();
  }
});

test('a reload on a phone plays the tapped answers again, and the question there can be tapped', async () => {
  const page = await open(phone);
  const { inputLines, output } = goldenTranscript('story-shortest');
  const snapshot = async () => ({
    text: await gameText(page),
    echoes: await echoedLines(page),
    options: (await questionOnPage(page)).names,
  });
  await answer(page, inputLines[0]);
  await answer(page, inputLines[1]);
  await tapAtPause(page);
  for (const number of inputLines.slice(2, 5)) {
    await tapOption(page, number);
  }
  const before = await snapshot();
  assert.equal(before.options.length, 5, 'the master\'s question is being asked');
  await page.reload();
  await page.waitForSelector('body[data-state=reading]');
  assert.deepEqual(await snapshot(), before);
  assert.equal((await questionOnPage(page)).fieldFocused, false);
  // A tap on the field gives it the focus (and the keyboard); the tapped answers are this
  // game's history, as typed ones are.
  await page.tap('#answer');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('#answer', (field) => field.value), inputLines[4]);
  await page.$eval('#answer', (field) => { field.value = ''; });
  for (const number of inputLines.slice(5)) {
    await tapOption(page, number);
  }
  while ((await stateOf(page)) === 'paused') {
    await tapAtPause(page);
  }
  assert.equal(await gameText(page), output);
  assert.deepEqual(await echoedLines(page), inputLines);
});

test('at 1280×800 Tab goes from the empty field to the options, Enter or Space picks one, typing still answers', async () => {
  const page = await open({ width: 1280, height: 800 });
  const focused = () => page.evaluate(() => {
    const element = document.activeElement;
    return element.id || element.textContent;
  });
  const press = async (key, shift = false) => {
    if (shift) {
      await page.keyboard.down('Shift');
    }
    await page.keyboard.press(key);
    if (shift) {
      await page.keyboard.up('Shift');
    }
  };
  const pick = async (key) => {
    const before = await waitsOf(page);
    await press(key);
    await untilNextWait(page, before);
  };
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  const mother = ['1. Ignorier deine Mutter und schau weiter aus dem Fenster.', '2. Geh hinunter zum Essen.'];
  assert.equal(await focused(), 'answer');
  // Tab and Shift+Tab go round the field and the options.
  for (const [key, shift, expected] of [['Tab', false, mother[0]], ['Tab', false, mother[1]],
    ['Tab', false, 'answer'], ['Tab', true, mother[1]]]) {
    await press(key, shift);
    assert.equal(await focused(), expected, `${shift ? 'Shift+' : ''}${key}`);
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), 'none');
  }
  await pick('Enter');
  assert.match(await gameText(page), /Du folgst brav dem Ruf nach unten/);
  // The keyboard's player is back in the field, and the next question's first option one Tab
  // away.
  assert.equal(await focused(), 'answer');
  await page.keyboard.type('3');
  await pick('Enter');
  await press('Tab');
  assert.equal(await focused(), '1. Folge Mr. Fennrik gehorsam.');
  await pick('Space');
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2', '3', '1']);
  // Two answers typed ahead on one line answer two questions; the second's options are text.
  await page.keyboard.type('1 2');
  await pick('Enter');
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2', '3', '1', '1 2']);
  assert.match(await gameText(page), /Unser großes Orakel[^]*'Das Ulv ist eine Parallelwelt/);
  const question = await questionOnPage(page);
  assert.equal(question.names.length, 5, 'the master asks again');
  assert.equal(question.groups.length, 1);
  // With something typed, Tab goes on to Senden as ever.
  await page.keyboard.type('5');
  await press('Tab');
  assert.equal(await focused(), 'send');
});

test('screen readers meet the options as one group of buttons named by their lines, and text once answered', async () => {
  const page = await open();
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  const log = await page.$('[role=log]');
  const tree = async () => {
    const found = { groups: [], texts: [] };
    const walk = (node, group) => {
      if (node.role === 'group') {
        found.groups.push({ name: node.name, buttons: [] });
        group = found.groups[found.groups.length - 1];
      }
      if (node.role === 'button') {
        group?.buttons.push(node.name);
        if (!group) {
          found.groups.push({ name: null, buttons: [node.name] });
        }
        return;
      }
      if (node.role === 'StaticText' || node.role === 'text') {
        found.texts.push(node.name);
      }
      (node.children || []).forEach((child) => walk(child, group));
    };
    walk(await page.accessibility.snapshot({ root: log, interestingOnly: false }), null);
    return found;
  };
  const options = ['1. Ignorier deine Mutter und schau weiter aus dem Fenster.', '2. Geh hinunter zum Essen.'];
  const asked = await tree();
  assert.deepEqual(asked.groups, [{ name: 'Antwortmöglichkeiten', buttons: options }]);
  // Each option is its button alone, not its text besides.
  assert.deepEqual(asked.texts.filter((text) => options.includes(text.trim())), []);
  const waits = await waitsOf(page);
  await untilOptionsSettle(page);
  await page.click('#transcript [role=button]:last-child');
  await untilNextWait(page, waits);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2']);
  const answered = await tree();
  assert.deepEqual(answered.groups.filter((group) => group.buttons.some((name) => options.includes(name))), []);
  for (const option of options) {
    assert.ok(answered.texts.some((text) => text.includes(option)), option);
  }
});

test('an option the view cuts off is brought into view by the first tap, and answered by the next', async () => {
  const page = await open(phone);
  await answer(page, 's');
  await answer(page, 'Anna');
  await tapAtPause(page);
  // The prologue is taller than the view: its options start below it, behind the cue.
  assert.equal(await cueShown(page), true);
  assert.ok((await optionsOffered(page)).every((option) => !option.inView));
  // The second option half under the view's lower edge.
  const at = await page.$eval('#transcript', (transcript) => {
    const option = transcript.querySelectorAll('[role=button]')[1];
    transcript.scrollTop += option.getBoundingClientRect().bottom - transcript.getBoundingClientRect().bottom -
      option.getBoundingClientRect().height / 2;
    const box = option.getBoundingClientRect();
    return { x: box.left + 20, y: (box.top + transcript.getBoundingClientRect().bottom) / 2 };
  });
  const cut = (await optionsOffered(page))[1];
  assert.equal(cut.inView, false);
  const waits = await waitsOf(page);
  await page.touchscreen.tap(at.x, at.y);
  assert.equal(await waitsOf(page), waits);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna']);
  const shown = (await optionsOffered(page))[1];
  assert.equal(shown.inView, true);
  await untilOptionsSettle(page);
  await page.touchscreen.tap(shown.x, shown.y);
  await untilNextWait(page, waits);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2']);
  assert.match(await gameText(page), /Du folgst brav dem Ruf nach unten/);
});

test('a second tap at once on a question asked again answers nothing: the player has not read it', async () => {
  const page = await open(phone);
  await answer(page, 's');
  await answer(page, 'Anna');
  await tapAtPause(page);
  await tapOption(page, 1);
  // The park's question comes back after answer 1, its options where the last ones were.
  await tapOption(page, 1);
  const again = (await optionsOffered(page)).find(({ name }) => name.startsWith('1. Wer bist du'));
  assert.ok(again?.inView, JSON.stringify(again));
  const waits = await waitsOf(page);
  await page.touchscreen.tap(again.x, again.y);
  assert.equal(await waitsOf(page), waits);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '1', '1']);
  // Once the player could read it, the same tap answers.
  await untilOptionsSettle(page);
  await page.touchscreen.tap(again.x, again.y);
  await untilNextWait(page, waits);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '1', '1', '1']);
});

test('however a pause ends, the focus is back in the field and the next keys are the answer', async () => {
  const ways = [
    ['Enter on Weiter, reached by Shift+Tab', async (page) => {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'continue');
      await page.keyboard.press('Enter');
    }],
    ['Space on Senden, reached by Tab', async (page) => {
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'send');
      await page.keyboard.press('Space');
    }],
    ['a click on Weiter', (page) => page.click('#continue')],
    // On a touch screen the field waits to be tapped at a question; a keyboard's keys still
    // go there.
    ['a tap on the transcript', (page) => page.tap('#transcript'), phone, 'transcript'],
  ];
  for (const [way, endPause, viewport, focusAtQuestion = 'answer'] of ways) {
    const page = await open(viewport);
    await answer(page, 's');
    await answer(page, 'Anna');
    await readToNewest(page);
    const before = await waitsOf(page);
    await endPause(page);
    await untilNextWait(page, before);
    assert.equal(await stateOf(page), 'reading', way);
    assert.equal(await page.evaluate(() => document.activeElement.id), focusAtQuestion, way);
    const waits = await waitsOf(page);
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await untilNextWait(page, waits);
    assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2'], way);
    assert.match(await gameText(page), /Du folgst brav dem Ruf nach unten/, way);
    await closeLast();
  }
});

test('at a pause the browser\'s own keys and a text selection keep their meaning and do not end it', async () => {
  const page = await open({ width: 640, height: 360 });
  await answer(page, 's');
  await answer(page, 'Anna');
  await readToNewest(page);
  // What reaches the page's own end of the event: whether the page took the key.
  await page.evaluate(() => {
    window.addEventListener('keydown', (event) => { window.keyTaken = event.defaultPrevented; });
  });
  const waits = await waitsOf(page);
  const top = () => page.$eval('#transcript', (transcript) => transcript.scrollTop);
  const atNewest = await top();
  for (const keys of [['ArrowDown'], ['ArrowUp'], ['Home'], ['End'], ['F1'], ['Tab'], ['Control', 'c'],
    ['Control', 'a'], ['Alt', 'x'], ['Meta', 'x'], ['Shift']]) {
    await page.focus('#answer');
    for (const key of keys) {
      await page.keyboard.down(key);
    }
    for (const key of [...keys].reverse()) {
      await page.keyboard.up(key);
    }
    assert.equal(await stateOf(page), 'paused', keys.join('+'));
    assert.equal(await page.evaluate(() => window.keyTaken), false, keys.join('+'));
  }
  await page.focus('#answer');
  await page.keyboard.press('PageUp');
  assert.ok((await top()) < atNewest, 'PageUp scrolls back');
  assert.equal(await stateOf(page), 'paused');

  // Dragging across the transcript selects text there, and copying it leaves the pause as it is.
  const box = await page.$eval('#transcript', (transcript) => {
    const { left, top: upper, width } = transcript.getBoundingClientRect();
    return { left, top: upper, width };
  });
  await page.mouse.move(box.left + 10, box.top + 12);
  await page.mouse.down();
  await page.mouse.move(box.left + box.width / 2, box.top + 60, { steps: 5 });
  await page.mouse.up();
  const selected = await page.evaluate(() => window.getSelection().toString());
  assert.ok(selected.length > 10, `selected "${selected}"`);
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  assert.equal(await stateOf(page), 'paused');
  assert.equal(await page.evaluate(() => window.getSelection().toString()), selected);
  assert.equal(await waitsOf(page), waits);

  await pressAtPause(page, 'x');
  assert.equal(await stateOf(page), 'reading');
  assert.deepEqual(await echoedLines(page), ['s', 'Anna']);
});

test('a reload plays the game again to where it was; "Neu beginnen" starts over for good', async () => {
  const page = await open();
  const snapshot = async () => ({
    lines: await textOfLines(page),
    echoes: await echoedLines(page),
    state: await stateOf(page),
  });
  const reload = async () => {
    await page.reload();
    await page.waitForSelector('body[data-state=reading], body[data-state=paused]');
  };
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  await answer(page, '2');
  const atQuestion = await snapshot();
  await reload();
  assert.deepEqual(await snapshot(), atQuestion);
  // The answers so far are this game's history again.
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('#answer', (field) => field.value), '2');
  await page.$eval('#answer', (field) => { field.value = ''; });

  const rest = goldenTranscript('story-shortest').inputLines.slice(3);
  while ((await stateOf(page)) !== 'paused') {
    assert.ok(rest.length > 0, 'the path has a second pause');
    await answer(page, rest.shift());
  }
  const atPause = await snapshot();
  await reload();
  assert.deepEqual(await snapshot(), atPause);
  assert.equal(await page.$eval('#continue', (hint) => hint.hidden), await cueShown(page));
  // Played on from there, the game is the console game's to the letter.
  await play(page, rest);
  assert.equal(await gameText(page), goldenTranscript('story-shortest').output);

  const before = await waitsOf(page);
  await page.click('#restart');
  await untilNextWait(page, before);
  const { output: menuOnly } = goldenTranscript('menu-end-of-input');
  assert.equal(await gameText(page), menuOnly);
  await reload();
  assert.equal(await gameText(page), menuOnly);
  assert.deepEqual(await echoedLines(page), []);
});

test('↑ and ↓ in the field bring back this game\'s answers, and what was being typed', async () => {
  const page = await open();
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  const field = () => page.$eval('#answer', (input) => input.value);
  await page.type('#answer', 'dr');
  const steps = [['ArrowUp', 'Anna'], ['ArrowUp', 's'], ['ArrowUp', 's'], ['ArrowDown', 'Anna'],
    ['ArrowDown', 'dr'], ['ArrowDown', 'dr']];
  for (const [key, expected] of steps) {
    await page.keyboard.press(key);
    assert.equal(await field(), expected, key);
  }
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  const before = await waitsOf(page);
  await page.keyboard.press('Enter');
  await untilNextWait(page, before);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', 's']);
  // A new game has a history of its own.
  await startOverConfirmed(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  await page.keyboard.press('ArrowUp');
  assert.equal(await field(), '');
});

test('a copy of the transcript keeps the game\'s blank lines', async () => {
  const page = await open();
  const copied = await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('transcript'));
    window.getSelection().removeAllRanges();
    window.getSelection().addRange(range);
    return window.getSelection().toString();
  });
  const { output: menuOnly } = goldenTranscript('menu-end-of-input');
  assert.match(menuOnly, /\n\n/);
  assert.equal(copied.replace(/\n*$/, ''), menuOnly.replace(/\n*$/, ''));
});

test('the hint at a pause and the cue are announced once, by the page\'s status line', async () => {
  const page = await open({ width: 640, height: 360 });
  const announced = () => page.$eval('[role=status]', (status) => status.textContent.trim());
  await answer(page, 's');
  await answer(page, 'Anna');
  const hint = await page.$eval('#continue', (button) => button.textContent.trim().replace(/\s+/g, ' '));
  assert.match(hint, /^Weiter: \S/);
  assert.equal(await announced(), (await cueShown(page) ? 'Mehr Text folgt. ' : '') + hint);
  assert.equal(await page.$$eval('[role=status], [role=alert], [aria-live]', (regions) => regions.length), 2);
  await pressAtPause(page, 'x');
  assert.equal(await cueShown(page), true);
  assert.equal(await announced(), 'Mehr Text folgt.');
});

test('axe finds nothing at the menu, a question, a pause and an ending', async () => {
  for (const [name, viewport] of viewports) {
    const page = await open(viewport);
    const check = async (where) => {
      assert.deepEqual(await axeViolations(page), [], `${name}, ${where}`);
    };
    await check('menu');
    await answer(page, 's');
    await check('question');
    await answer(page, 'Anna');
    assert.equal(await stateOf(page), 'paused');
    await check('pause');
    await pressAtPause(page, 'x');
    await check('numbered question');
    const { inputLines } = goldenTranscript('errand-game-over');
    await play(page, inputLines.slice(2));
    await check('ending');
    await closeLast();
  }
});

// Pages of a site of its own, in a browser context of their own (no shared store, no shared
// service worker), with their script errors collected.
async function openElsewhere(url, { waitFor = 'body[data-state=reading]', beforeLoad } = {}) {
  const context = await pages.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await beforeLoad?.(page);
  await page.goto(url);
  await page.waitForSelector(waitFor);
  return { context, page, errors };
}

// The site's page, in a context of its own, whose WebAssembly arrives only once released: it is
// still loading when this returns.
async function openWithWasmHeld() {
  let releaseWasm;
  const held = new Promise((resolve) => { releaseWasm = resolve; });
  const opened = await openElsewhere(pages.site.url, {
    waitFor: 'body[data-state=loading]',
    beforeLoad: async (slowPage) => {
      await slowPage.setRequestInterception(true);
      slowPage.on('request', async (request) => {
        if (request.url().endsWith('.wasm')) {
          await held;
        }
        request.continue();
      });
    },
  });
  return { ...opened, releaseWasm };
}

test('a failed load says so in German and disables the field; a slow one shows a loading line', async () => {
  const cases = [
    ['the game\'s script', (file) => /^ulv\.[0-9a-f]+\.js$/.test(file)],
    ['the game\'s WebAssembly', (file) => file.endsWith('.wasm')],
  ];
  for (const [missing, leaveOut] of cases) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ulv-missing-'));
    copySite(dir, leaveOut);
    const local = await serveSite(dir);
    const { context, page, errors } = await openElsewhere(local.url, { waitFor: 'body[data-state=failed]' });
    try {
      assert.equal(await page.$eval('#load-failure', (failure) => failure.hidden), false, missing);
      assert.match(await page.$eval('#load-failure', (failure) => failure.textContent),
        /^Das Spiel konnte nicht geladen werden\. Lade die Seite bitte neu\.$/, missing);
      assert.deepEqual(await page.$$eval('#answer, #send', (elements) => elements.map((element) => element.disabled)),
        [true, true], missing);
      assert.equal(await page.$eval('#loading', (line) => line.hidden), true, missing);
      assert.deepEqual(errors, [], missing);
    } finally {
      await context.close();
      local.server.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }

  // The WebAssembly held back: the loading line shows until the menu does.
  const { context, page, releaseWasm } = await openWithWasmHeld();
  try {
    assert.equal(await page.$eval('#loading', (line) => (line.hidden ? '' : line.textContent)),
      'Das Spiel wird geladen …');
    releaseWasm();
    await page.waitForSelector('body[data-state=reading]');
    assert.equal(await page.$eval('#loading', (line) => line.hidden), true);
  } finally {
    await context.close();
  }
});

test('a first visit whose game does not arrive says, after a few seconds, that the network is slow', async () => {
  const { context, page, releaseWasm } = await openWithWasmHeld();
  const slowLine = () => page.$eval('#slow-network', (line) =>
    (getComputedStyle(line).visibility === 'visible' && line.offsetHeight > 0 ? line.textContent.trim().replace(/\s+/g, ' ') : null));
  try {
    assert.equal(await slowLine(), null, 'not at once');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('slow-network')).visibility === 'visible',
      { timeout: 15000 });
    const shownAt = await page.evaluate(() => performance.now());
    assert.ok(shownAt >= 5000, `shown after ${shownAt} ms`);
    assert.match(await slowLine(), /^Das Spiel lässt auf sich warten: Die Verbindung ist langsam oder unterbrochen\. Warte noch etwas oder lade die Seite neu/);
    assert.equal(await announced(page), await slowLine());
    assert.deepEqual(await axeViolations(page), []);
    releaseWasm();
    await page.waitForSelector('body[data-state=reading]');
    assert.equal(await slowLine(), null, 'gone once the game is there');
  } finally {
    releaseWasm();
    await context.close();
  }
});

test('after the first visit the site plays offline, and a new build replaces the stored site', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ulv-offline-'));
  copySite(dir);
  let local = await serveSite(dir);
  const { port } = local.server.address();
  const { context, page, errors } = await openElsewhere(local.url);
  const stores = () => page.evaluate(() => caches.keys());
  try {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const worker = fs.readFileSync(path.join(dir, 'ulv-sw.js'), 'utf8');
    const version = worker.match(/const version = '([0-9a-f]+)'/)[1];
    assert.deepEqual(await stores(), [`ulv-${version}`]);

    local.server.closeAllConnections();
    await new Promise((resolve) => local.server.close(resolve));
    await page.reload();
    await page.waitForSelector('body[data-state=reading]');
    await answer(page, 's');
    assert.match(await gameText(page), /Wie lautet dein Name\?/);

    // A new build: the service worker has another version.
    fs.writeFileSync(path.join(dir, 'ulv-sw.js'), worker.replace(version, 'feedfacecafe'));
    local = await serveSite(dir, port);
    await page.reload();
    await page.waitForSelector('body[data-state=reading]');
    for (let tries = 0; tries < 50 && (await stores()).join() !== 'ulv-feedfacecafe'; ++tries) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.deepEqual(await stores(), ['ulv-feedfacecafe']);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    local.server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the site is installable: manifest, icons and favicon are served', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'ulv.webmanifest'), 'utf8'));
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  assert.match(manifest.description, /Textabenteuer/);
  const icons = [...manifest.icons.map((icon) => icon.src), 'favicon.ico'];
  for (const icon of icons) {
    const response = await fetch(new URL(icon, pages.site.url));
    assert.equal(response.status, 200, icon);
    const bytes = Buffer.from(await response.arrayBuffer());
    assert.ok(bytes.length > 100, icon);
  }
  const png = fs.readFileSync(path.join(siteDir, 'icon-192.png'));
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [192, 192]);
  const page = await open();
  assert.equal(await page.$eval('link[rel=manifest]', (link) => link.getAttribute('href')), 'ulv.webmanifest');
});

// Plays up to the pause of the shortest path whose text runs below the view at 640×360 and on
// the phone.
async function toPauseWithTextBelow(page) {
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  for (const line of ['2', '3', '1', '5', '2', '4', '2']) {
    await answer(page, line);
  }
  assert.equal(await stateOf(page), 'paused');
  assert.equal(await cueShown(page), true, 'the pause\'s text runs below the view');
}

const announced = (page) => page.$eval('[role=status]', (status) => status.textContent.trim());
const focusedId = (page) => page.evaluate(() => document.activeElement.id);

test('the cue that reaches the last line at a pause hands the focus on, never to the page, and the status line to the hint', async () => {
  // On a touch screen the transcript takes it: the field would open the keyboard for nothing.
  const ways = [
    // The hint names what ends a pause there: a click with a mouse, a tap on a touch screen.
    ['a click on the cue', { width: 640, height: 360 }, (page) => page.click('#more'), 'answer',
      /^Weiter: Taste oder Klick$/],
    ['a tap on the cue', phone, (page) => page.tap('#more'), 'transcript',
      /^Weiter: Tippen oder Taste$/],
  ];
  for (const [way, viewport, readOn, focused, hint] of ways) {
    const page = await open(viewport);
    await toPauseWithTextBelow(page);
    assert.match(await announced(page), /^Mehr Text folgt\. Weiter: /, way);
    const waits = await waitsOf(page);
    while (await cueShown(page)) {
      await readOn(page);
    }
    assert.equal(await focusedId(page), focused, way);
    assert.equal(await page.$eval('#continue', (hint) => hint.hidden), false, way);
    assert.match(await announced(page), hint, way);
    // Reading on was no key for the game: the pause ends only now, and the status line is clear.
    assert.equal(await waitsOf(page), waits, way);
    await pressAtPause(page, 'x');
    assert.doesNotMatch(await announced(page), /Weiter: /, way);
    await closeLast();
  }
});

test('the status line holds only what is still so: no hint after the pause, no cue once the newest line is read', async () => {
  const page = await open({ width: 640, height: 360 });
  await answer(page, 's');
  await answer(page, 'Anna');
  assert.match(await announced(page), /Weiter: /);
  await pressAtPause(page, 'x');
  assert.equal(await announced(page), 'Mehr Text folgt.');
  await readToNewest(page);
  assert.equal(await announced(page), '');
  await answer(page, '2');
  assert.doesNotMatch(await announced(page), /Weiter: /);
});

// The boxes of the page's controls whose text does not fit, with every control shown at once
// ("Neu beginnen" asking), as the narrowest screens would show them.
function overflowingControls(page) {
  return page.evaluate(() => {
    for (const element of document.querySelectorAll('#more, #continue, #ending, #notice, #load-failure, #slow-network')) {
      element.hidden = false;
    }
    document.getElementById('notice').textContent = 'Dieses Spiel ist zu lang geworden, um es ' +
      'nach einem Neuladen wiederherzustellen: Lädst du die Seite neu, beginnt es von vorn.';
    document.getElementById('load-failure').textContent = 'Das Spiel ist unerwartet abgebrochen. ' +
      'Lade die Seite neu oder wähle „Neu beginnen“.';
    // The slow network's line, which only a load that takes long shows.
    document.getElementById('slow-network').style.display = 'block';
    document.getElementById('restart').textContent = 'Wirklich neu beginnen?';
    const controls = [...document.querySelectorAll('main button, main input, main label, main p:not(.only-for-screen-readers), #ending')];
    return controls.filter((control) => {
      const box = control.getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(control);
      const text = range.getBoundingClientRect();
      const outside = text.width > 0 && (text.left < box.left - 1 || text.right > box.right + 1 ||
        text.top < box.top - 1 || text.bottom > box.bottom + 1);
      return outside || control.scrollWidth > control.clientWidth + 1 ||
        control.scrollHeight > control.clientHeight + 1 || box.right > window.innerWidth;
    }).map((control) => `${control.id || control.tagName}: ${control.textContent.trim().slice(0, 30)}`);
  });
}

test('from 320 to 768 px wide no control\'s text runs past its box, and axe finds nothing', async () => {
  for (const width of [320, 360, 414, 568, 768]) {
    for (const height of [640, 360]) {
      const viewport = { width, height, isMobile: true, hasTouch: true };
      const page = await open(viewport);
      const where = `${width}×${height}`;
      // The real pause first: its button is as tall as its two lines.
      await answer(page, 's');
      await answer(page, 'Anna');
      assert.equal(await page.$eval('#continue', (button) => button.hidden), false, where);
      assert.deepEqual(await overflowingControls(page), [], where);
      assert.deepEqual(await axeViolations(page), [], where);
      await closeLast();
    }
  }
});

test('the Weiter button at a pause on a phone holds its words on one line, however long the transcript', async () => {
  const page = await open(phone);
  await toPauseWithTextBelow(page);
  await readToNewest(page);
  const fit = await page.$eval('#continue', (button) => {
    const range = document.createRange();
    range.selectNodeContents(button);
    const text = range.getBoundingClientRect();
    const box = button.getBoundingClientRect();
    return { text: [text.top, text.bottom], box: [box.top, box.bottom], lines: range.getClientRects().length };
  });
  assert.equal(fit.lines, 1, 'the words take one line on a phone');
  assert.ok(fit.text[0] >= fit.box[0] && fit.text[1] <= fit.box[1], JSON.stringify(fit));
});

test('at an ending the game\'s last line stays in view, with no cue and no "Mehr Text folgt."', async () => {
  for (const [name, viewport] of viewports) {
    for (const path of ['errand-game-over', 'story-shortest']) {
      const page = await open(viewport);
      await play(page, goldenTranscript(path).inputLines);
      // The ending's row has come: what it took from the view is settled.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
      const view = await pagerView(page);
      assert.equal(view.newestInView, true, `${name}, ${path}`);
      assert.equal(view.cue, false, `${name}, ${path}`);
      assert.equal(await announced(page), 'Das Spiel ist zu Ende.', `${name}, ${path}`);
      await closeLast();
    }
  }
});

test('in landscape on a phone "Neu beginnen" shares the answer\'s row, and the transcript has the rest', async () => {
  const page = await open({ width: 640, height: 360, isMobile: true, hasTouch: true });
  await readToNewest(page);
  const boxes = await page.evaluate(() => Object.fromEntries(['transcript', 'answer', 'send', 'restart']
    .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])));
  const { transcript, answer: field, send, restart } = boxes;
  assert.ok(Math.abs(restart.top - field.top) < 2 && restart.left >= send.right, JSON.stringify(boxes));
  // Nothing above the transcript, nothing between it and the answer's row.
  assert.ok(transcript.top < 12, JSON.stringify(transcript));
  assert.ok(field.top - transcript.bottom < 12, JSON.stringify(boxes));
  assert.ok(restart.right <= 640);
  assert.deepEqual(await axeViolations(page), []);
});

test('a view that gets smaller, as for the on-screen keyboard, keeps the newest line in view', async () => {
  for (const [name, viewport] of viewports) {
    const page = await open(viewport);
    await answer(page, 's');
    await readToNewest(page);
    assert.equal((await pagerView(page)).newestInView, true, name);
    const viewHeight = await page.$eval('#transcript', (transcript) => transcript.clientHeight);
    await page.setViewport({ ...viewport, height: Math.round(viewport.height * 0.6) });
    await page.waitForFunction((before) => document.getElementById('transcript').clientHeight < before,
      {}, viewHeight);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    const view = await pagerView(page);
    assert.equal(view.newestInView, true, name);
    assert.equal(view.cue, false, name);
    assert.equal(view.focused, 'answer', name);
    assert.deepEqual(await axeViolations(page), [], name);
    await closeLast();
  }
});

test('"Neu beginnen" asks once before it drops a game; anything else withdraws the question', async () => {
  const page = await open();
  const label = () => page.$eval('#restart', (button) => button.textContent);
  await answer(page, 's');
  await answer(page, 'Anna');
  await pressAtPause(page, 'x');
  await page.click('#restart');
  assert.equal(await label(), 'Wirklich neu beginnen?');
  assert.match(await announced(page), /Drücke die Schaltfläche noch einmal, um dieses Spiel zu verwerfen/);
  assert.deepEqual(await echoedLines(page), ['s', 'Anna']);
  // The focus goes elsewhere: the question is withdrawn, the game goes on.
  await page.focus('#answer');
  assert.equal(await label(), 'Neu beginnen');
  await answer(page, '2');
  assert.deepEqual(await echoedLines(page), ['s', 'Anna', '2']);
  await startOverConfirmed(page);
  assert.equal(await label(), 'Neu beginnen');
  assert.deepEqual(await echoedLines(page), []);
  assert.equal(await page.evaluate(() => sessionStorage.getItem('ulv-played')), null);
  // With nothing played yet there is nothing to lose: one press starts over.
  const before = await waitsOf(page);
  await page.click('#restart');
  await untilNextWait(page, before);
  assert.equal(await label(), 'Neu beginnen');
});

// A copy of the site served on its own, opened in a context of its own once its service worker
// has taken over the page; `finish` closes all of it.
async function siteWithWorker() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ulv-worker-'));
  copySite(dir);
  const local = await serveSite(dir);
  const opened = await openElsewhere(local.url);
  await opened.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  const finish = async () => {
    await opened.context.close();
    local.server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  return { ...opened, dir, local, finish };
}

test('every file the page names is kept for offline play, the favicon and the manifest\'s icons too', async () => {
  const { page, errors, finish } = await siteWithWorker();
  try {
    const named = await page.evaluate(async () => {
      const links = [...document.querySelectorAll('link[href]')].map((link) => link.href);
      const scripts = [...document.querySelectorAll('script[src]')].map((script) => script.src);
      const wasm = new URL(document.querySelector('script[data-wasm]').dataset.wasm, document.baseURI).href;
      const manifestUrl = document.querySelector('link[rel=manifest]').href;
      const manifest = await (await fetch(manifestUrl)).json();
      const icons = manifest.icons.map((icon) => new URL(icon.src, manifestUrl).href);
      return [...links, ...scripts, wasm, ...icons, new URL('favicon.ico', document.baseURI).href,
        new URL('./', document.baseURI).href];
    });
    const stored = await page.evaluate(async () => {
      const [name] = await caches.keys();
      return (await (await caches.open(name)).keys()).map((request) => request.url);
    });
    assert.deepEqual([...new Set(named)].filter((url) => !stored.includes(url)), []);
    assert.deepEqual(errors, []);
  } finally {
    await finish();
  }
});

test('a host that takes the connection and never answers does not keep the stored site from starting', async () => {
  const { page, errors, local, finish } = await siteWithWorker();
  const { port } = local.server.address();
  local.server.closeAllConnections();
  await new Promise((resolve) => local.server.close(resolve));
  const silent = [];
  const mute = net.createServer((socket) => {
    silent.push(socket);
    socket.on('error', () => {});
  });
  await new Promise((resolve) => mute.listen(port, '127.0.0.1', resolve));
  try {
    page.reload().catch(() => {});
    await page.waitForSelector('body[data-state=reading]', { timeout: 20000 });
    assert.ok(silent.length > 0, 'the page asked the silent host');
    await answer(page, 's');
    assert.match(await gameText(page), /Wie lautet dein Name\?/);
    assert.deepEqual(errors, []);
  } finally {
    silent.forEach((socket) => socket.destroy());
    mute.close();
    await finish();
  }
});

test('a damaged .wasm in the worker\'s store is dropped and fetched again: the game starts', async () => {
  const { page, errors, finish } = await siteWithWorker();
  try {
    const wasmUrl = await page.evaluate(async () => {
      const url = new URL(document.querySelector('script[data-wasm]').dataset.wasm, document.baseURI).href;
      const [name] = await caches.keys();
      await (await caches.open(name)).put(url, new Response('no WebAssembly at all',
        { headers: { 'Content-Type': 'application/wasm' } }));
      return url;
    });
    await page.reload();
    await page.waitForSelector('body[data-state=reading], body[data-state=failed]', { timeout: 20000 });
    assert.equal(await stateOf(page), 'reading');
    assert.equal(await page.$eval('#load-failure', (failure) => failure.hidden), true);
    await answer(page, 's');
    assert.match(await gameText(page), /Wie lautet dein Name\?/);
    // The store holds the game as it is again, and the next failure would be tried again.
    const kept = await page.evaluate(async (url) => {
      const response = await caches.match(url);
      const bytes = new Uint8Array(await response.arrayBuffer());
      return { magic: [...bytes.slice(0, 4)], mending: sessionStorage.getItem('ulv-mending') };
    }, wasmUrl);
    assert.deepEqual(kept, { magic: [0, 0x61, 0x73, 0x6d], mending: null });
    assert.deepEqual(errors, []);
  } finally {
    await finish();
  }
});

// The URLs the worker's store holds, once it holds `count` of them (or what it has after 10 s).
async function storedUrls(page, count) {
  return page.evaluate(async (wanted) => {
    for (let tries = 0; ; ++tries) {
      const names = await caches.keys();
      const urls = names.length === 0 ? [] : (await (await caches.open(names[0])).keys()).map((request) => request.url);
      if (urls.length >= wanted || tries >= 100) {
        return urls.sort();
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }, count);
}

test('a store missing files is filled again, and after a repair an offline reload plays', async () => {
  const { page, errors, dir, local, finish } = await siteWithWorker();
  try {
    const worker = fs.readFileSync(path.join(dir, 'ulv-sw.js'), 'utf8');
    const { length } = JSON.parse(worker.match(/const files = (\[.*\]);/)[1]);
    const whole = await storedUrls(page, length);
    assert.equal(whole.length, length, whole.join(' '));
    // Files the browser let go, the page itself among them: the next visit brings them back.
    await page.evaluate(async () => {
      const store = await caches.open((await caches.keys())[0]);
      for (const request of await store.keys()) {
        if (!request.url.endsWith('.wasm')) {
          await store.delete(request);
        }
      }
    });
    await page.reload();
    await page.waitForSelector('body[data-state=reading]');
    assert.deepEqual(await storedUrls(page, length), whole);

    // A damaged .wasm: the page drops the store, loads again, and the store fills again.
    await page.evaluate(async () => {
      const url = new URL(document.querySelector('script[data-wasm]').dataset.wasm, document.baseURI).href;
      await (await caches.open((await caches.keys())[0])).put(url, new Response('no WebAssembly at all',
        { headers: { 'Content-Type': 'application/wasm' } }));
    });
    await page.reload();
    await page.waitForSelector('body[data-state=reading]', { timeout: 20000 });
    assert.deepEqual(await storedUrls(page, length), whole);

    local.server.closeAllConnections();
    await new Promise((resolve) => local.server.close(resolve));
    await page.reload();
    await page.waitForSelector('body[data-state=reading]', { timeout: 20000 });
    await answer(page, 's');
    assert.match(await gameText(page), /Wie lautet dein Name\?/);
    assert.deepEqual(errors, []);
  } finally {
    await finish();
  }
});

// What a reload does with what the tab has stored: `played` is the page's record, as a function
// of the page's build.
test('a stored play is replayed only where it is this build\'s, whole and not too long', async () => {
  const menuOnly = goldenTranscript('menu-end-of-input').output;
  const otherBuild = /^Das Spiel vor dem Neuladen stammt aus einer anderen Fassung von Ulv/;
  const tooLong = /^Das Spiel vor dem Neuladen ist zu lang, um es wiederherzustellen/;
  const tagged = (played) => (build) => JSON.stringify({ build, played });
  const cases = [
    ['this build\'s', tagged(['s', 'Anna']), ['s', 'Anna'], null],
    ['another build\'s', () => JSON.stringify({ build: 'ulv.0123456789ab.wasm', played: ['s', 'Anna'] }), [], otherBuild],
    ['a bare list, as stored before builds were named', () => JSON.stringify(['s', 'Anna']), [], otherBuild],
    ['400 KB of answers', tagged(Array(100000).fill('1')), [], tooLong],
    ['garbage', () => 'ulv!', [], null],
    ['cut-off JSON', (build) => tagged(['s', 'Anna'])(build).slice(0, -3), [], null],
    ['entries of a wrong kind', tagged(['s', 3, { line: 'Anna' }]), [], null],
  ];
  for (const [name, stored, echoes, notice] of cases) {
    const page = await open();
    await page.evaluate((text) => sessionStorage.setItem('ulv-played', text),
      stored(await page.$eval('script[data-wasm]', (script) => script.dataset.wasm)));
    await page.reload();
    await page.waitForSelector('body[data-state=reading], body[data-state=paused]', { timeout: 20000 });
    assert.deepEqual(await echoedLines(page), echoes, name);
    const shown = await page.$eval('#notice', (element) => (element.hidden ? null : element.textContent));
    if (notice === null) {
      assert.equal(shown, null, name);
    } else {
      assert.match(shown, notice, name);
      assert.match(await announced(page), notice, name);
      assert.equal(await gameText(page), menuOnly, name);
      assert.deepEqual(await axeViolations(page), [], name);
    }
    // A play that was not replayed is not there for the next reload either.
    const left = await page.evaluate(() => sessionStorage.getItem('ulv-played'));
    assert.equal(left === null, echoes.length === 0, name);
    await closeLast();
  }
});

test('a long stored play is replayed with the page responsive and its progress shown; "Neu beginnen" stops it', async () => {
  const page = await open();
  await page.evaluate(() => {
    const build = document.querySelector('script[data-wasm]').dataset.wasm;
    sessionStorage.setItem('ulv-played', JSON.stringify({ build, played: Array(3500).fill('1') }));
  });
  // As slow as a phone: the replay takes longer than a moment.
  await page.emulateCPUThrottling(4);
  await page.reload();
  // The page answers while the replay goes on: it shows how far it has got.
  await page.waitForFunction(
    () => /^Das Spiel wird wiederhergestellt … \d+ %$/.test(document.getElementById('loading').textContent),
    { timeout: 20000 });
  assert.equal(await stateOf(page), 'loading');
  const before = await waitsOf(page);
  await page.click('#restart');
  assert.equal(await page.$eval('#restart', (button) => button.textContent), 'Wirklich neu beginnen?');
  await page.click('#restart');
  await untilNextWait(page, before);
  await page.emulateCPUThrottling(1);
  assert.equal(await gameText(page), goldenTranscript('menu-end-of-input').output);
  assert.equal(await page.$eval('#loading', (line) => line.hidden), true);
  assert.equal(await page.evaluate(() => sessionStorage.getItem('ulv-played')), null);
});

test('a game that outgrows what a reload can replay says so, and a reload starts over', async () => {
  const page = await open();
  const before = await waitsOf(page);
  // The menu takes one more digit: a long line of them is one entry that fills the store.
  await page.$eval('#answer', (field) => { field.value = '1'.repeat(50000); });
  await page.keyboard.press('Enter');
  await untilNextWait(page, before);
  assert.match(await page.$eval('#notice', (element) => element.textContent),
    /^Dieses Spiel ist zu lang geworden, um es nach einem Neuladen wiederherzustellen/);
  assert.equal(await page.evaluate(() => sessionStorage.getItem('ulv-played')), null);
  await page.reload();
  await page.waitForSelector('body[data-state=reading]');
  assert.deepEqual(await echoedLines(page), []);
  assert.equal(await page.$eval('#notice', (element) => element.hidden), true);
});
