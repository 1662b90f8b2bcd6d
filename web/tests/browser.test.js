// The web edition in a real browser: Debian's chromium, headless, driven by puppeteer-core, on
// the built site served by the test itself on 127.0.0.1.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, afterEach, before, test } = require('node:test');
const {
  answer,
  echoedLines,
  gameText,
  goldenTranscript,
  launchBrowser,
  openGame,
  play,
  pressAtPause,
  serveSite,
  siteDir,
  startSite,
  stateOf,
  untilNextWait,
  waitsOf,
} = require('./game-page.js');

let browser;
let site;
let opened = [];

before(async () => {
  site = await startSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

// Every test ends without a script error, a console error or warning (a refused script or
// WebAssembly would be one) and without a dialog.
async function closeChecked({ page, problems }) {
  await page.close();
  assert.deepEqual(problems, []);
}

afterEach(async () => {
  const toClose = opened;
  opened = [];
  for (const game of toClose) {
    await closeChecked(game);
  }
});

// Closes the page of a test that opens one page after another, and checks it as above.
async function closeLast() {
  await closeChecked(opened.pop());
}

async function open(viewport) {
  const game = await openGame(browser, site.url, viewport);
  opened.push(game);
  return game.page;
}

function textOfLines(page, selector = '#transcript .line') {
  return page.$$eval(selector, (lines) => lines.map((line) => line.textContent));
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
  assert.equal(await page.$eval('#answer', (field) => field.disabled), true);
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

test('a pause key is neither shown nor typed into the next answer', async () => {
  for (const key of ['x', '3', 'Enter', 'Space', 'ArrowDown', 'Backspace']) {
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
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent.trim()), 'Senden');
  assert.notEqual(await outlineOfFocus(), 'none');
});

test('on a phone (360×640) narration never scrolls sideways, boxes stay whole, a tap goes on', async () => {
  const page = await open({ width: 360, height: 640, isMobile: true, hasTouch: true });
  const field = await page.$('#answer');
  assert.equal(await field.evaluate((input) => input.type), 'text');
  assert.equal(await field.evaluate((input) => input.getAttribute('enterkeyhint')), 'send');
  await answer(page, 's');
  await answer(page, 'Anna');
  assert.equal(await stateOf(page), 'paused');
  const before = await waitsOf(page);
  await page.touchscreen.tap(180, 200);
  await untilNextWait(page, before);
  assert.equal(await stateOf(page), 'reading');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  assert.equal(await field.evaluate((input) => input.readOnly), false);
  for (const line of ['2', '3', '1']) {
    await answer(page, line);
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
      lines: transcript.children.length,
    }));
  await answer(page, 's');
  assert.ok((await view()).bottom <= 1, 'a short reply leaves the view at the newest line');
  await answer(page, 'Anna');
  const beforePause = await view();
  await pressAtPause(page, 'x');
  const afterPause = await view();
  const firstNew = await page.$eval(
    '#transcript',
    (transcript, index) => ({
      top: transcript.children[index].offsetTop,
      height: transcript.scrollHeight - transcript.children[index].offsetTop,
      viewHeight: transcript.clientHeight,
    }),
    beforePause.lines,
  );
  assert.ok(firstNew.height > firstNew.viewHeight, 'the prologue is taller than the view');
  assert.equal(afterPause.top, firstNew.top);
  assert.ok(afterPause.bottom > 0, 'the newest line is still below the view, unread');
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
  for (const file of fs.readdirSync(siteDir)) {
    fs.copyFileSync(path.join(siteDir, file), path.join(probeDir, file));
  }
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
    const game = await openGame(browser, probeSite.url);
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
