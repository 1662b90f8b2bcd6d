// The pager, in node: a view of measures, the cue and the pause's hint as plain objects. What it
// does follows from the view's height, its scroll and the newest line's bottom alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createPager, screenfulStep, scrollForNewText, textBelow } from '../page/pager.js';

const lineHeight = 20;

// A transcript `contentHeight` pixels tall, shown `clientHeight` at a time, its newest line with
// text ending `blankBelow` pixels above the content's end.
function pagerOn({ contentHeight, clientHeight, blankBelow = 0, paused = false }) {
  // As a browser does, the scroll stops where the content's end is at the view's bottom.
  let scrollTop = 0;
  const view = {
    clientHeight,
    scrollHeight: contentHeight,
    get scrollTop() {
      return scrollTop;
    },
    set scrollTop(top) {
      scrollTop = Math.max(0, Math.min(top, this.scrollHeight - this.clientHeight));
    },
  };
  const cue = { hidden: true, textContent: '▼ Weiterlesen' };
  const hint = { hidden: true, textContent: '\n  Weiter: beliebige Taste\n  drücken\n' };
  const said = [];
  const handedOn = [];
  const state = { paused, focus: null };
  const pager = createPager({
    view,
    cue,
    hint,
    newestBottom: () => view.scrollHeight - blankBelow,
    lineHeight: () => lineHeight,
    pauseWaits: () => state.paused,
    focused: () => state.focus,
    handOnFocus: () => handedOn.push(state.focus),
    announce: (text) => said.push(text),
  });
  return { pager, view, cue, hint, said, handedOn, state };
}

test('text below the view, blank lines below the newest text excepted', () => {
  const cases = [
    ['newest line at the view\'s bottom', { newestBottom: 400, scrollTop: 100, clientHeight: 300 }, false],
    ['within a pixel of it', { newestBottom: 401, scrollTop: 100, clientHeight: 300 }, false],
    ['two pixels below', { newestBottom: 402, scrollTop: 100, clientHeight: 300 }, true],
    ['scrolled back', { newestBottom: 400, scrollTop: 0, clientHeight: 300 }, true],
  ];
  for (const [name, measures, below] of cases) {
    assert.equal(textBelow(measures), below, name);
  }
  const { pager, cue } = pagerOn({ contentHeight: 360, clientHeight: 300, blankBelow: 60 });
  pager.update();
  assert.equal(cue.hidden, true, 'only blank lines below the view');
});

test('a screenful keeps the last line of the old view; a view of a line still moves', () => {
  assert.equal(screenfulStep(300, 20), 280);
  assert.equal(screenfulStep(20, 20), 20);
  assert.equal(screenfulStep(10, 20), 20);
});

test('a reply taller than the view is shown from its first line, a short one at the newest', () => {
  assert.equal(scrollForNewText({ firstTop: 1000, scrollHeight: 1500, clientHeight: 300 }), 1000);
  assert.equal(scrollForNewText({ firstTop: 1300, scrollHeight: 1500, clientHeight: 300 }), 1500);

  const { pager, view, cue } = pagerOn({ contentHeight: 1500, clientHeight: 300 });
  pager.reveal(600);
  assert.equal(view.scrollTop, 600);
  assert.equal(cue.hidden, false);
  pager.scrollByScreenful(1);
  assert.equal(view.scrollTop, 880);
  assert.equal(cue.hidden, false);
  pager.scrollByScreenful(1);
  assert.equal(view.scrollTop, 1160);
  assert.equal(cue.hidden, false);
  pager.scrollByScreenful(1);
  // The last screenful: the newest line is reached.
  assert.equal(view.scrollTop, 1200);
  assert.equal(cue.hidden, true);
  pager.scrollByScreenful(-1);
  assert.equal(view.scrollTop, 920);
  assert.equal(cue.hidden, false);
});

test('at a pause the cue stands in for the hint until the newest line is read, then hands on', () => {
  const { pager, view, cue, hint, said, handedOn, state } =
    pagerOn({ contentHeight: 900, clientHeight: 300, paused: true });
  pager.reveal(300);
  assert.deepEqual([cue.hidden, hint.hidden], [false, true]);
  assert.deepEqual(said, []);
  state.focus = cue;
  view.scrollTop = 600;
  pager.update();
  assert.deepEqual([cue.hidden, hint.hidden], [true, false]);
  assert.deepEqual(said, ['Weiter: beliebige Taste drücken'], 'the hint, its white space as one blank');
  assert.deepEqual(handedOn, [cue], 'the cue went with the focus on it');
  // Scrolled back, the cue is back and the hint goes; it had no focus, nothing is handed on.
  state.focus = null;
  view.scrollTop = 0;
  pager.update();
  assert.deepEqual([cue.hidden, hint.hidden], [false, true]);
  assert.deepEqual(handedOn, [cue]);
});

test('a view that gets smaller keeps the newest line, one scrolled back stays where it was', () => {
  const { pager, view, cue } = pagerOn({ contentHeight: 900, clientHeight: 300 });
  pager.reveal(850);
  assert.equal(view.scrollTop, 600);
  assert.equal(cue.hidden, true);
  // The on-screen keyboard comes, and the browser keeps the scroll where it was.
  view.clientHeight = 180;
  pager.update();
  assert.equal(view.scrollTop, 720);
  assert.equal(cue.hidden, true);

  view.scrollTop = 100;
  pager.update();
  assert.equal(cue.hidden, false);
  view.clientHeight = 120;
  pager.update();
  assert.equal(view.scrollTop, 100, 'the player reads back: the view is theirs');
  assert.equal(cue.hidden, false);
});
