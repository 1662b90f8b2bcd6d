// The page is the game's console: it shows what the game writes, hands it the lines the player
// enters and the key that ends a pause, and says when the game is over. This file puts the
// page's parts together and keeps what one game has on the page, from its menu to its ending.

import { createAnswerField } from './answer-field.js';
import { gameScriptLoaded, startGame } from './bridge.js';
import { isEnterOrSpace, withModifier } from './keys.js';
import { createLoading, failures } from './loading.js';
import { keepForOffline, mendByReload } from './offline.js';
import { createOptions } from './options.js';
import { createPager } from './pager.js';
import { createPause } from './pause.js';
import { createReplay } from './replay.js';
import { createRestart } from './restart.js';
import { createStatus } from './status.js';
import { createTakeBack } from './take-back.js';
import { notices, playStore } from './stored-play.js';
import { createTranscript } from './transcript.js';
import { followVisibleHeight } from './viewport.js';

const byId = (id) => document.getElementById(id);
const view = byId('transcript');
const moreCue = byId('more');
const field = byId('answer');
const sendButton = byId('send');
const continueButton = byId('continue');
const ending = byId('ending');
const playAgainButton = byId('play-again');
const gameScript = document.querySelector('script[data-wasm]');

// Where the on-screen keyboard would open over the text whenever the field takes the focus.
const touchScreen = window.matchMedia('(pointer: coarse)');

// The game's .wasm is named in the page, beside the script that loads it (the build gives both
// names a hash of their content); it names the build for the stored play.
const wasmUrl = gameScript?.dataset['wasm'] ?? 'ulv.wasm';
const store = playStore(() => window.sessionStorage, wasmUrl);

// What one game has on the page beyond its parts' own state.
let game = null;

const status = createStatus({ region: byId('announcement'), noticeElement: byId('notice') });
const loading = createLoading({
  line: byId('loading'),
  slowNetwork: byId('slow-network'),
  failure: byId('load-failure'),
  controls: [field, sendButton],
  restart: byId('restart'),
  announce: status.announce,
});
const transcript = createTranscript(view);
const pager = createPager({
  view,
  cue: moreCue,
  hint: continueButton,
  newestBottom: transcript.newestBottom,
  lineHeight: () => parseFloat(getComputedStyle(view).lineHeight) || 20,
  pauseWaits: () => pause.waiting(),
  focused: () => document.activeElement,
  handOnFocus: () => focusWherePlayGoesOn(),
  announce: status.announce,
});
const readOn = () => pager.scrollByScreenful(1);
const pause = createPause({
  field,
  hint: continueButton,
  touchScreen: touchScreen.matches,
  textBelow: pager.unseen,
  readOn,
  onEnd: endPause,
  onRelease: () => {
    if (!pause.waiting() && !game.over) {
      field.readOnly = false;
    }
  },
});
const options = createOptions({
  transcript,
  canPick: () => game.lineWanted !== null && game.replay === null,
  answer: (typed) => enter(typed),
  focusAway: () => (touchScreen.matches ? view : field).focus({ 'preventScroll': true }),
});
const answerField = createAnswerField({
  form: byId('answer-form'),
  field,
  takes: () => !game.over && !pause.waiting() && game.replay === null,
  send: (line) => {
    enter(line);
    focusField();
  },
  firstOption: options.first,
  textBelow: () => !moreCue.hidden,
  readOn,
});
const takeBack = createTakeBack({
  button: byId('take-back'),
  view,
  played: () => game.played,
  over: () => game.over,
  replaying: () => game.replay !== null,
  // The store holds the shortened play at once: a reload meanwhile resumes it, too.
  playAgain: (kept) => {
    store.keep(kept);
    start({ played: kept, notice: '' });
  },
  focusWherePlayGoesOn: () => focusWherePlayGoesOn(),
});
const restart = createRestart({
  button: byId('restart'),
  wouldLose: () => !game.over && game.played.length > 0,
  startOver,
  announce: status.announce,
});

// Each wait of the game is counted, so a test (or a benchmark) can tell the game has answered.
function countWait() {
  const waits = Number(document.body.dataset['waits'] || '0') + 1;
  document.body.dataset['waits'] = String(waits);
  if (waits === 1) {
    performance.mark('ulv-menu-shown');
    keepForOffline();
  }
}

// Waiting, the game has shown the player everything it has to say so far.
function beginWait(state, spoken) {
  const takenBack = takeBack.waits();
  loading.setState(state);
  // After a take-back the player sees the question as they left it, down to its options. At the
  // very end the view stays there, whatever the chunks above turn out to take once laid out.
  const firstNewTop = transcript.takeFirstNewTop();
  if (takenBack) {
    const toTheEnd = () => {
      view.scrollTop = view.scrollHeight;
      pager.update();
    };
    view.scrollTop = view.scrollHeight;
    requestAnimationFrame(() => setTimeout(toTheEnd));
  }
  pager.reveal(takenBack ? null : firstNewTop);
  status.tellAtWait(takenBack, pager.unseen() ? 'Mehr Text folgt.' : '', spoken);
  countWait();
}

// The one way the focus goes back to the answer field. On a touch screen, at a question or a
// pause, the transcript takes it instead: the field would open the keyboard over the options,
// or for a tap that needs none.
function focusField() {
  if (game.over) {
    return;
  }
  const target = (options.offered() || pause.waiting()) && touchScreen.matches ? view : field;
  target.focus({ 'preventScroll': true });
}

// After an ending the player goes on with "Noch einmal spielen", else in the field.
function focusWherePlayGoesOn() {
  return game.over ? playAgainButton.focus() : focusField();
}

// While a play is replayed, the store already holds it.
function remember(entry) {
  game.played.push(entry);
  if (game.replay !== null) {
    return;
  }
  restart.withdraw();
  if (game.stored && !store.keep(game.played)) {
    game.stored = false;
    status.showNotice(notices.nowTooLong);
  }
}

// Where a terminal would echo it, in the play and in the field's history.
function record(line) {
  transcript.echo(line);
  remember(line);
  // A take-back keeps the history as the player left it.
  if (!(game.keepsHistory && game.replay !== null)) {
    answerField.entered(line);
  }
}

function enter(line) {
  record(line);
  const wanted = game.lineWanted;
  game.lineWanted = null;
  if (wanted) {
    loading.setState('running');
    wanted(line);
  } else {
    game.typedAhead.push(line);
  }
}

function endReplay() {
  if (game.replay !== null) {
    game.replay = null;
    loading.progress(null);
    store.keep(game.played);
  }
}

// A slice of a replay is over: the page gets its turn, then the game goes on with `goOn`.
function afterSlice(goOn) {
  const itsGame = game;
  const done = game.replay.progress();
  if (done !== null) {
    loading.progress(done);
  }
  return new Promise((resolve) => {
    setTimeout(() => {
      if (game === itsGame) {
        game.replay.beginSlice();
        resolve(goOn());
      }
    });
  });
}

// The entry the replay has next for the game's wait, or undefined once it is over.
function replayed(wantsLine) {
  const entry = game.replay.take(wantsLine);
  if (entry === undefined) {
    endReplay();
  } else {
    // What the game writes next is the reply to this entry: the view starts there.
    transcript.beginReply();
  }
  return entry;
}

function nextLine() {
  if (game.typedAhead.length > 0) {
    return game.typedAhead.shift();
  }
  if (game.replay?.sliceIsOver()) {
    return afterSlice(nextLine);
  }
  const line = game.replay === null ? undefined : replayed(true);
  if (line !== undefined) {
    record(line);
    return line;
  }
  if (!pause.swallowing()) {
    field.readOnly = false;
  }
  // A line with nothing to pick, the name, is typed: after a tap the keyboard comes for it.
  const focused = document.activeElement;
  if (!focused || focused === document.body || (focused === field && options.offered()) ||
      (focused === view && !options.offered())) {
    focusField();
  }
  beginWait('reading', '');
  return new Promise((resolve) => {
    game.lineWanted = resolve;
  });
}

function waitForKey() {
  if (game.replay?.sliceIsOver()) {
    return afterSlice(waitForKey);
  }
  if (game.replay !== null && replayed(false) !== undefined) {
    remember(null);
    return undefined;
  }
  field.readOnly = true;
  // The keyboard a line was typed with closes at the pause after it.
  if (touchScreen.matches && document.activeElement === field) {
    view.focus({ preventScroll: true });
  }
  const goneOn = pause.wait();
  beginWait('paused', pause.hint);
  return goneOn;
}

function endPause() {
  remember(null);
  continueButton.hidden = true;
  status.announce('');
  loading.setState('running');
  // What follows a pause is mostly a question: on a touch screen the keyboard stays closed.
  if (touchScreen.matches) {
    view.focus({ 'preventScroll': true });
  } else {
    focusField();
  }
}

function gameOver() {
  options.withdraw();
  game.over = true;
  endReplay();
  pause.reset();
  field.readOnly = false;
  field.disabled = true;
  sendButton.disabled = true;
  continueButton.hidden = true;
  ending.hidden = false;
  beginWait('over', 'Das Spiel ist zu Ende.');
  playAgainButton.focus();
}

function failToLoad(message) {
  takeBack.reset();
  moreCue.hidden = true;
  continueButton.hidden = true;
  loading.fail(message);
}

async function mendOrFailToLoad() {
  if (!(await mendByReload())) {
    failToLoad(failures.notLoaded);
  }
}

// What the game does, on the page; the bridge of a game left behind passes nothing on.
const gamePage = {
  write(bytes) {
    loading.started();
    transcript.write(bytes);
  },
  nextLine,
  waitForKey,
  // The menu's rows and a question's options alike: one tap answers.
  offer: options.offer,
  withdrawOffer: options.withdraw,
  gameOver,
  failed: (hasWritten) => (hasWritten ? failToLoad(failures.aborted) : mendOrFailToLoad()),
};

async function start({ played, notice }) {
  game?.bridge?.leave();
  // A take-back plays the game again in the player's place: their focus and history stay.
  const takingBack = takeBack.running();
  game = {
    keepsHistory: takingBack,
    played: [],
    // Whether what is played is stored, as long as it stays under the cap.
    stored: true,
    // What is still to be played again after a reload; null once the game is live.
    replay: played.length > 0 ? createReplay(played, () => performance.now()) : null,
    lineWanted: null,
    typedAhead: [],
    over: false,
    bridge: null,
  };
  const itsGame = game;
  transcript.clear();
  options.withdraw();
  pause.reset();
  if (!takingBack) {
    answerField.reset();
  }
  loading.begin();
  status.showNotice(notice);
  ending.hidden = true;
  field.readOnly = false;
  pager.update();
  takeBack.refresh();
  if (!takingBack) {
    focusField();
  }
  if (typeof WebAssembly !== 'object') {
    failToLoad(failures.noWebAssembly);
    return;
  }
  const loaded = await gameScriptLoaded(gameScript);
  if (game !== itsGame) {
    return;
  }
  if (!loaded) {
    mendOrFailToLoad();
    return;
  }
  game.bridge = startGame({ wasmUrl, page: gamePage });
}

function startOver() {
  takeBack.reset();
  store.keep([]);
  start({ played: [], notice: '' });
}

moreCue.addEventListener('click', (event) => {
  event.preventDefault();
  readOn();
  focusWherePlayGoesOn();
});

// PageUp and PageDown page the transcript from wherever the focus is; in the transcript itself
// the browser does that already.
document.addEventListener('keydown', (event) => {
  const paging = event.key === 'PageDown' || event.key === 'PageUp';
  if (paging && !event.defaultPrevented && !withModifier(event) &&
      document.activeElement !== view) {
    event.preventDefault();
    pager.scrollByScreenful(event.key === 'PageDown' ? 1 : -1);
  }
});

// The last words of the game are read before the next game starts.
playAgainButton.addEventListener('keydown', (event) => {
  if (game.over && !moreCue.hidden && isEnterOrSpace(event)) {
    event.preventDefault();
    readOn();
  }
});
playAgainButton.addEventListener('click', startOver);

view.addEventListener('scroll', pager.update, { 'passive': true });
new ResizeObserver(() => pager.update()).observe(view);

// Clicking into the transcript puts the focus back into the field, unless the player is
// selecting text there, or a pause takes the click.
view.addEventListener('click', (event) => {
  const selection = window.getSelection();
  if (!event.defaultPrevented && !pause.waiting() && (!selection || selection.isCollapsed)) {
    focusField();
  }
});
// A key typed here is meant for the field, even at a question on a touch screen: this player
// has a keyboard.
view.addEventListener('keydown', (event) => {
  if (!event.defaultPrevented && !pause.waiting() && !game.over && [...event.key].length === 1 &&
      event.key !== ' ' && !withModifier(event)) {
    field.focus({ 'preventScroll': true });
  }
});

followVisibleHeight();

start(store.take());
