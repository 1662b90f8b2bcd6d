// The page is the game's console: it shows what the game writes, hands it the lines the player
// enters and the key that ends a pause, and says when the game is over. The game itself is the
// same program as on a terminal (ulv.js and ulv.wasm); this file only plays the terminal's part,
// its pager and its line editor's history included.
'use strict';

(() => {
  const transcript = document.getElementById('transcript');
  const loading = document.getElementById('loading');
  const moreCue = document.getElementById('more');
  const answerForm = document.getElementById('answer-form');
  const answerField = document.getElementById('answer');
  const sendButton = document.getElementById('send');
  const continueButton = document.getElementById('continue');
  const ending = document.getElementById('ending');
  const playAgainButton = document.getElementById('play-again');
  const restartButton = document.getElementById('restart');
  const loadFailure = document.getElementById('load-failure');
  const announcement = document.getElementById('announcement');
  const notice = document.getElementById('notice');
  const loadingText = loading.textContent;

  // What the pause's button says is what the status line says at a pause.
  const pauseHint = continueButton.textContent.trim().replace(/\s+/g, ' ');
  const failures = {
    noWebAssembly: 'Dieser Browser kann kein WebAssembly ausführen: Ulv läuft hier leider nicht.',
    notLoaded: 'Das Spiel konnte nicht geladen werden. Lade die Seite bitte neu.',
    aborted: 'Das Spiel ist unerwartet abgebrochen. Lade die Seite neu oder beginne von vorn.',
  };
  const notices = {
    otherBuild: 'Dein gespeichertes Spiel stammt aus einer anderen Fassung von Ulv und lässt sich ' +
      'hier nicht fortsetzen. Das Spiel beginnt neu.',
    tooLong: 'Dein gespeichertes Spiel ist zu lang, um es wiederherzustellen. Das Spiel beginnt neu.',
    nowTooLong: 'Dieses Spiel ist zu lang geworden, um es nach einem Neuladen wiederherzustellen: ' +
      'Lädst du die Seite neu, beginnt es von vorn.',
  };

  // What was typed in this tab, so that a reload plays the game again to the same place: each
  // line the player entered as a string, each key that ended a pause as null, in order. The game
  // has no chance in it, so the same input brings back the same transcript.
  // It names the game's build, the .wasm with the hash of its content: a play of another build
  // would be replayed into a story that may have changed. A play longer than any real game's
  // (a few hundred answers) is not kept: replaying it would take more than a few seconds.
  const playedKey = 'ulv-played';
  const build = wasmUrl();
  const playedCap = 16000;
  // A failed load is tried once more, without the service worker's copy.
  const mendingKey = 'ulv-mending';

  const encoder = new TextEncoder();
  // Where the on-screen keyboard would open over the text whenever the field takes the focus.
  const touchScreen = matchMedia('(pointer: coarse)');

  // What one game, from the menu to its ending, has on the page.
  let game = null;

  function newGame(replay) {
    return {
      decoder: new TextDecoder('utf-8'),
      // The line the game is still writing, if any, and the first line written since the game
      // last waited for the player.
      openLine: null,
      firstNewLine: null,
      // What the player entered and the game has not read yet, in order.
      pendingInput: [],
      lineWanted: null,
      keyWanted: null,
      // Whether the view showed the newest line, and how tall it was, when the pager last looked.
      newestInView: false,
      viewHeight: 0,
      // The pause's key is swallowed until it is released, so that it never reaches the field.
      swallowUntilKeyUp: null,
      over: false,
      // The options of the question being asked, as the group of their lines, while they can be
      // picked; null otherwise.
      options: null,
      // Whether the game has begun to write: a failure after that is no failed load.
      hasWritten: false,
      failed: false,
      played: [],
      // Whether what is played is stored, as long as it stays under the cap.
      stored: true,
      // What is still to be played again after a reload; null once the game is live. It is
      // played in slices, so that the page stays responsive; a long one shows its progress.
      replay: replay.length > 0 ? [...replay] : null,
      replayLength: replay.length,
      replayBegan: performance.now(),
      sliceBegan: performance.now(),
      // The line editor's history: this game's answers, and where ↑ and ↓ have got to.
      history: [],
      recalled: 0,
      draft: '',
    };
  }

  // The play to replay, and what to tell the player about one that is not replayed. Damage
  // (anything but this page's own record) is no play at all.
  function storedPlay() {
    let text;
    let stored;
    try {
      text = sessionStorage.getItem(playedKey) ?? '';
      stored = JSON.parse(text || 'null');
    } catch {
      return { played: [] };
    }
    const { played } = stored ?? {};
    if (!Array.isArray(played) || !played.every((entry) => entry === null || typeof entry === 'string')) {
      // A bare list is what the page stored before it named the build.
      return { played: [], notice: Array.isArray(stored) && stored.length > 0 ? notices.otherBuild : '' };
    }
    if (stored.build !== build) {
      return { played: [], notice: notices.otherBuild };
    }
    return text.length > playedCap ? { played: [], notice: notices.tooLong } : { played };
  }

  // Without storage (a private window may refuse it) the game plays on; only a reload loses it.
  function writeStorage(key, value) {
    try {
      if (value === null) {
        sessionStorage.removeItem(key);
      } else {
        sessionStorage.setItem(key, value);
      }
    } catch {
      // Nothing to do: see above.
    }
  }

  function storePlay(played) {
    const text = played.length > 0 ? JSON.stringify({ build, played }) : null;
    if (text !== null && text.length > playedCap) {
      game.stored = false;
      writeStorage(playedKey, null);
      showNotice(notices.nowTooLong);
      return;
    }
    writeStorage(playedKey, text);
  }

  // While a play is replayed, the store already holds it.
  function remember(entry) {
    game.played.push(entry);
    if (!replaying()) {
      withdrawQuestion();
      if (game.stored) {
        storePlay(game.played);
      }
    }
  }

  // A notice is read out with what the game's next wait has to say.
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = text === '';
    game.untoldNotice = text;
  }

  function replaying() {
    return game.replay !== null;
  }

  function endReplay() {
    game.replay = null;
    loading.textContent = loadingText;
  }

  // The next entry to play again if it is of the kind the game waits for (a line or a key). One
  // of the other kind means the stored play is not this game's: it is dropped from there on.
  function nextReplayed(wantsLine) {
    if (!replaying()) {
      return undefined;
    }
    const next = game.replay[0];
    if (game.replay.length === 0 || (typeof next === 'string') !== wantsLine) {
      endReplay();
      storePlay(game.played);
      return undefined;
    }
    // What the game writes next is the reply to this entry: the view starts there.
    game.firstNewLine = null;
    return game.replay.shift();
  }

  // A slice of a replay ends after a few frames' time: the page handles what the player did
  // meanwhile (a tap on "Neu beginnen", a scroll) and shows how far the replay has got.
  function sliceIsOver() {
    return replaying() && performance.now() - game.sliceBegan > 50;
  }

  function afterSlice(goOn) {
    const itsGame = game;
    if (performance.now() - game.replayBegan > 500) {
      const done = Math.floor(100 * (1 - game.replay.length / game.replayLength));
      loading.textContent = `Das Spiel wird wiederhergestellt … ${done} %`;
    }
    return new Promise((resolve) => {
      setTimeout(() => {
        if (game === itsGame) {
          game.sliceBegan = performance.now();
          resolve(goOn());
        }
      });
    });
  }

  function setState(state) {
    document.body.dataset.state = state;
    loading.hidden = state !== 'loading';
  }

  // Each wait of the game is counted, so a test (or a benchmark) can tell the game has answered.
  function countWait() {
    const waits = Number(document.body.dataset.waits || '0') + 1;
    document.body.dataset.waits = String(waits);
    if (waits === 1) {
      performance.mark('ulv-menu-shown');
      writeStorage(mendingKey, null);
      keepForOffline();
    }
  }

  // Offline play after the first visit, where the browser has service workers and the site is
  // served (not opened as a file); without it the page works as ever. The worker fetches the
  // whole site once more: only once the menu is shown, so that it never delays it.
  function keepForOffline() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('ulv-sw.js').catch(() => {});
    }
  }

  // One live region speaks for the page, so each thing is said once. The same words again are
  // made to differ, or they would not be read out again.
  function announce(text) {
    announcement.textContent = text !== '' && announcement.textContent === text ? `${text}\u00a0` : text;
  }

  // The one way the focus goes back to the answer field. On a touch screen, at a question or a
  // pause, the transcript takes it instead: the field would open the keyboard over the options,
  // or for a tap that needs none.
  function focusField() {
    if (game.over) {
      return;
    }
    const target = (game.options || game.keyWanted) && touchScreen.matches ? transcript : answerField;
    target.focus({ preventScroll: true });
  }

  // After an ending the player goes on with "Noch einmal spielen", else in the field.
  function focusWherePlayGoesOn() {
    if (game.over) {
      playAgainButton.focus();
    } else {
      focusField();
    }
  }

  function startLine() {
    const line = document.createElement('div');
    line.className = 'line';
    transcript.append(line);
    game.firstNewLine ??= line;
    return line;
  }

  // A line that starts and ends with a star belongs to a box, which keeps its shape. An empty
  // line holds a line break, so that a copy of the transcript keeps it.
  function closeLine(line) {
    const text = line.textContent;
    if (text === '') {
      line.append(document.createElement('br'));
    } else if (text.length >= 2 && text.startsWith('*') && text.endsWith('*')) {
      line.classList.add('box');
      line.style.setProperty('--box-width', String(text.length));
    }
  }

  // The game's text always goes in as text, never as markup: a name is shown as typed.
  function show(text) {
    const pieces = text.split('\n');
    pieces.forEach((piece, index) => {
      if (piece !== '' || index < pieces.length - 1) {
        game.openLine ??= startLine();
        game.openLine.append(piece);
      }
      if (index < pieces.length - 1) {
        closeLine(game.openLine);
        game.openLine = null;
      }
    });
  }

  // What the player entered, where a terminal would echo it. Screen readers have heard it being
  // typed, so the live region does not read it out again.
  function echo(line) {
    const echoed = document.createElement('span');
    echoed.className = 'echo';
    echoed.setAttribute('aria-hidden', 'true');
    echoed.textContent = line;
    if (game.openLine) {
      game.openLine.append(echoed);
    } else {
      const echoLine = document.createElement('div');
      echoLine.className = 'line';
      echoLine.setAttribute('aria-hidden', 'true');
      echoLine.append(echoed);
      transcript.append(echoLine);
    }
    game.openLine = null;
  }

  // The pager. The newest line is out of view when new text was taller than the view, or when
  // the player scrolled back: then the cue shows, and at a pause it stands in for the pause's
  // hint, since whatever would end the pause shows the next screenful first.
  // Blank lines below the newest line with text are nothing to read on to.
  function unseenTextBelow() {
    let line = transcript.lastElementChild;
    while (line && line.textContent.trim() === '') {
      line = line.previousElementSibling;
    }
    const newestBottom = line ? line.offsetTop + line.offsetHeight : 0;
    return newestBottom > transcript.scrollTop + transcript.clientHeight + 1;
  }

  function updatePager() {
    // A view that showed the newest line keeps it when it gets smaller: when the ending's row
    // comes, or the on-screen keyboard. Whatever asks first after the change (the observer of
    // its size, or a scroll still on its way) finds it so.
    if (game.newestInView && transcript.clientHeight < game.viewHeight) {
      transcript.scrollTop = transcript.scrollHeight;
    }
    game.viewHeight = transcript.clientHeight;
    const unseen = unseenTextBelow();
    const hintWanted = Boolean(game.keyWanted) && !unseen;
    const changed = moreCue.hidden === unseen || continueButton.hidden === hintWanted;
    // Asked before the buttons change: a hidden button has lost the focus to the page already.
    const focused = document.activeElement;
    if (!moreCue.hidden && !unseen) {
      // What the status line said about the cue has passed; at a pause its hint is what holds.
      announce(hintWanted ? pauseHint : '');
    }
    moreCue.hidden = !unseen;
    continueButton.hidden = !hintWanted;
    // A button that went away takes the focus with it: it goes where the player goes on.
    if ([moreCue, continueButton].some((button) => button.hidden && focused === button)) {
      focusWherePlayGoesOn();
    }
    // The row that went may have been lower than the one that came: the newest line, once
    // reached, stays in view.
    if (changed && !unseen) {
      transcript.scrollTop = transcript.scrollHeight;
    }
    game.newestInView = !unseen;
  }

  function lineHeight() {
    return parseFloat(getComputedStyle(transcript).lineHeight) || 20;
  }

  // A screenful on, or back: the last line of the old view stays as the first of the new.
  function scrollByScreenful(direction) {
    const step = Math.max(lineHeight(), transcript.clientHeight - lineHeight());
    transcript.scrollTop += direction * step;
    updatePager();
  }

  // New text taller than the view is shown from its first line, so nothing scrolls away unread;
  // otherwise the view follows the newest line.
  function revealNewText() {
    const first = game.firstNewLine;
    game.firstNewLine = null;
    if (first) {
      const newHeight = transcript.scrollHeight - first.offsetTop;
      transcript.scrollTop =
        newHeight > transcript.clientHeight ? first.offsetTop : transcript.scrollHeight;
    }
    updatePager();
  }

  // Waiting, the game has shown the player everything it has to say so far. What the status
  // line said before has passed: it says what holds now, or nothing.
  function beginWait(state, spoken) {
    setState(state);
    revealNewText();
    const said = [game.untoldNotice, unseenTextBelow() ? 'Mehr Text folgt.' : '', spoken];
    game.untoldNotice = '';
    announce(said.filter(Boolean).join(' '));
    countWait();
  }

  // The question's option lines become the controls that answer it, in a group of their own;
  // the lines stay where they are, so nothing is read out twice.
  function offerOptions(offered) {
    retireOptions();
    const decoder = new TextDecoder('utf-8');
    const texts = offered.map((option) => decoder.decode(option.line));
    const lines = [...transcript.children];
    const matches = (start) => texts.every((text, index) => lines[start + index].textContent === text);
    let start = lines.length - texts.length;
    while (start >= 0 && !matches(start)) {
      --start;
    }
    if (texts.length === 0 || start < 0) {
      return;
    }
    const group = document.createElement('div');
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', 'Antworten');
    lines[start].before(group);
    offered.forEach((option, index) => {
      const line = lines[start + index];
      line.classList.add('option');
      line.setAttribute('role', 'button');
      line.tabIndex = 0;
      line.dataset.answer = String(option.answer);
      group.append(line);
    });
    group.dataset.offeredAt = String(performance.now());
    game.options = group;
  }

  // Once the question is answered its options are text again. A focused option hands the focus
  // on, where it neither opens the keyboard on a touch screen nor gets lost for the keyboard.
  function retireOptions() {
    const group = game.options;
    if (!group) {
      return;
    }
    game.options = null;
    const hadFocus = group.contains(document.activeElement);
    group.removeAttribute('role');
    group.removeAttribute('aria-label');
    for (const line of group.children) {
      line.classList.remove('option');
      line.removeAttribute('role');
      line.removeAttribute('tabindex');
      delete line.dataset.answer;
    }
    if (hadFocus) {
      (touchScreen.matches ? transcript : answerField).focus({ preventScroll: true });
    }
  }

  function wholeInView(element) {
    const shown = transcript.getBoundingClientRect();
    const { top, bottom } = element.getBoundingClientRect();
    return top >= shown.top - 1 && bottom <= shown.bottom + 1;
  }

  // A question asked again shows its options where the last ones were: a tap this soon after
  // they came is the second of a double tap, or an impatient one, never an answer read.
  const optionsSettle = 400;

  // A tap on an option the view cuts off shows it whole first: the player answers only what
  // they could read.
  function pick(option, byPointer, at) {
    if (!game.options?.contains(option) || !game.lineWanted || replaying()) {
      return;
    }
    if (byPointer && !wholeInView(option)) {
      option.scrollIntoView({ block: 'nearest' });
      return;
    }
    if (byPointer && at - Number(game.options.dataset.offeredAt) < optionsSettle) {
      return;
    }
    enterLine(option.dataset.answer);
  }

  function takeInput(capacity) {
    retireOptions();
    const next = game.pendingInput[0];
    if (next.length <= capacity) {
      game.pendingInput.shift();
      return next;
    }
    game.pendingInput[0] = next.subarray(capacity);
    return next.subarray(0, capacity);
  }

  function read(capacity) {
    if (game.pendingInput.length === 0 && sliceIsOver()) {
      return afterSlice(() => read(capacity));
    }
    if (game.pendingInput.length === 0) {
      const replayed = nextReplayed(true);
      if (replayed !== undefined) {
        enterLine(replayed);
      }
    }
    if (game.pendingInput.length > 0) {
      return takeInput(capacity);
    }
    if (!game.swallowUntilKeyUp) {
      answerField.readOnly = false;
    }
    const focused = document.activeElement;
    if (!focused || focused === document.body || (focused === answerField && game.options)) {
      focusField();
    }
    beginWait('reading', '');
    return new Promise((resolve) => {
      game.lineWanted = () => resolve(takeInput(capacity));
    });
  }

  function enterLine(line) {
    echo(line);
    remember(line);
    if (line !== '') {
      game.history.push(line);
    }
    game.recalled = game.history.length;
    game.draft = '';
    game.pendingInput.push(encoder.encode(`${line}\n`));
    const wanted = game.lineWanted;
    game.lineWanted = null;
    if (wanted) {
      setState('running');
      wanted();
    }
  }

  function waitForKey() {
    retireOptions();
    if (sliceIsOver()) {
      return afterSlice(waitForKey);
    }
    if (nextReplayed(false) !== undefined) {
      remember(null);
      return undefined;
    }
    answerField.readOnly = true;
    return new Promise((resolve) => {
      game.keyWanted = resolve;
      beginWait('paused', pauseHint);
    });
  }

  // What ends a pause shows the rest of the text first, if some is still below the view.
  function goOnFromPause() {
    if (unseenTextBelow()) {
      scrollByScreenful(1);
      return;
    }
    const wanted = game.keyWanted;
    game.keyWanted = null;
    remember(null);
    continueButton.hidden = true;
    announce('');
    setState('running');
    // What follows a pause is mostly a question: on a touch screen the keyboard stays closed.
    if (touchScreen.matches) {
      transcript.focus({ preventScroll: true });
    } else {
      focusField();
    }
    wanted();
  }

  function gameOver() {
    retireOptions();
    game.over = true;
    endReplay();
    game.keyWanted = null;
    answerField.readOnly = false;
    answerField.disabled = true;
    sendButton.disabled = true;
    continueButton.hidden = true;
    ending.hidden = false;
    beginWait('over', 'Das Spiel ist zu Ende.');
    playAgainButton.focus();
  }

  function failToLoad(message) {
    const hadFocus = [answerField, sendButton].includes(document.activeElement);
    loadFailure.textContent = message;
    loadFailure.hidden = false;
    answerField.disabled = true;
    sendButton.disabled = true;
    moreCue.hidden = true;
    continueButton.hidden = true;
    setState('failed');
    loading.hidden = true;
    if (hadFocus) {
      restartButton.focus();
    }
  }

  // A file that did not load may be a damaged copy in the service worker's store, which would
  // be served again at every reload until the next build: the store goes and the page loads
  // once more from the network, before it gives up.
  async function mendOrFailToLoad() {
    let mending = null;
    try {
      mending = sessionStorage.getItem(mendingKey);
    } catch {
      // Without storage a second try could not tell it is the second.
    }
    if (mending === null && 'caches' in window) {
      writeStorage(mendingKey, 'tried');
      try {
        const names = await caches.keys();
        await Promise.all(names.filter((name) => name.startsWith('ulv-')).map((name) => caches.delete(name)));
        if (sessionStorage.getItem(mendingKey) !== null) {
          window.location.reload();
          return;
        }
      } catch {
        // No store to drop, or none to be reached: it fails as it is.
      }
    }
    writeStorage(mendingKey, null);
    failToLoad(failures.notLoaded);
  }

  // Each game has a host of its own: a game left behind by "Neu beginnen" never writes into the
  // next one. The page takes every byte and its reads never fail, so the game has no failure to
  // report here (no `{failure}` and no gameFailed, which the node launcher has for its streams).
  function hostFor(itsGame) {
    const ifCurrent = (action) => (...parameters) =>
      game === itsGame ? action(...parameters) : new Promise(() => {});
    return {
      // The page is where the player reads, and it shows UTF-8.
      terminal: true,
      locale: 'C.UTF-8',
      write: (bytes) => {
        itsGame.hasWritten = true;
        if (game === itsGame) {
          const text = game.decoder.decode(bytes, { stream: true });
          // Text after the options is the game going on: their question was answered.
          if (text.trim() !== '') {
            retireOptions();
          }
          show(text);
        }
        return true;
      },
      offerOptions: (offered) => {
        if (game === itsGame) {
          offerOptions(offered);
        }
      },
      read: ifCurrent(read),
      waitForKey: ifCurrent(waitForKey),
      gameOver: () => {
        if (game === itsGame) {
          gameOver();
        }
      },
    };
  }

  // The game's .wasm is named in the page, beside the script that loads it (the build gives
  // both names a hash of their content).
  function wasmUrl() {
    return document.querySelector('script[data-wasm]')?.dataset.wasm ?? 'ulv.wasm';
  }

  function start({ played = [], notice: told = '' } = {}) {
    game = newGame(played);
    const itsGame = game;
    transcript.replaceChildren();
    loading.textContent = loadingText;
    showNotice(told);
    ending.hidden = true;
    loadFailure.hidden = true;
    answerField.disabled = false;
    sendButton.disabled = false;
    answerField.readOnly = false;
    answerField.value = '';
    setState('loading');
    updatePager();
    focusField();
    if (typeof WebAssembly !== 'object') {
      failToLoad(failures.noWebAssembly);
      return;
    }
    // createUlv comes from ulv.js, the game itself; it is missing when ulv.js did not load.
    // eslint-disable-next-line no-undef
    if (typeof createUlv !== 'function') {
      mendOrFailToLoad();
      return;
    }
    // The runtime aborts on a .wasm it could not load, too: that is a failed load. It may say so
    // twice, by its abort and by its promise.
    const fail = () => {
      if (game === itsGame && !itsGame.failed) {
        itsGame.failed = true;
        if (itsGame.hasWritten) {
          failToLoad(failures.aborted);
        } else {
          mendOrFailToLoad();
        }
      }
    };
    // eslint-disable-next-line no-undef
    createUlv({
      ulvHost: hostFor(itsGame),
      locateFile: (name) => (name.endsWith('.wasm') ? wasmUrl() : name),
      onAbort: fail,
    }).catch(fail);
  }

  function startOver() {
    withdrawQuestion();
    storePlay([]);
    start();
  }

  // "Neu beginnen" asks once where a game would be lost: a second press starts over. Anything
  // else the player does withdraws the question.
  const restartLabel = restartButton.textContent;
  let restartAsked = false;

  function askOrStartOver() {
    if (restartAsked || game.over || game.played.length === 0) {
      startOver();
      return;
    }
    restartAsked = true;
    restartButton.textContent = 'Wirklich neu beginnen?';
    announce('Wirklich neu beginnen? Drück noch einmal, um dieses Spiel zu verwerfen.');
  }

  function withdrawQuestion() {
    if (restartAsked) {
      restartAsked = false;
      restartButton.textContent = restartLabel;
    }
  }

  answerForm.addEventListener('submit', (event) => {
    event.preventDefault();
    if (game.over || game.keyWanted || answerField.readOnly || replaying()) {
      return;
    }
    const line = answerField.value;
    answerField.value = '';
    enterLine(line);
    focusField();
  });

  // ↑ and ↓ bring back this game's earlier answers, as the terminal's line editor does; ↓ past
  // the newest brings back what was being typed.
  function recall(step) {
    const { history } = game;
    if (game.recalled === history.length) {
      game.draft = answerField.value;
    }
    const next = Math.min(Math.max(game.recalled + step, 0), history.length);
    if (next === game.recalled) {
      return;
    }
    game.recalled = next;
    answerField.value = next === history.length ? game.draft : history[next];
    answerField.setSelectionRange(answerField.value.length, answerField.value.length);
  }

  const withModifier = (event) => event.ctrlKey || event.altKey || event.metaKey;

  answerField.addEventListener('keydown', (event) => {
    if (game.keyWanted || event.isComposing || withModifier(event) || answerField.readOnly) {
      return;
    }
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      recall(event.key === 'ArrowUp' ? -1 : 1);
    } else if (event.key === 'Tab' && !event.shiftKey && answerField.value === '' && game.options) {
      // From an empty field the next thing to do is to pick an option; after the last one the
      // Tab key comes back here.
      event.preventDefault();
      game.options.firstElementChild.focus();
    } else if ((event.key === 'Enter' || event.key === ' ') && answerField.value === '' &&
        !moreCue.hidden) {
      // In the empty field, Enter and Space read on while text is hidden; an answer typed
      // ahead is sent as ever.
      event.preventDefault();
      scrollByScreenful(1);
    }
  });

  // Keys meant for the game: what a terminal would send, printable or Enter, Space, Escape and
  // Backspace. AltGr makes letters too. Anything with Ctrl, Alt or Meta, the function and the
  // navigation keys and Tab keep what they do in the browser.
  function isKeyForTheGame(event) {
    const altGraph = event.getModifierState?.('AltGraph');
    if (event.metaKey || ((event.ctrlKey || event.altKey) && !altGraph)) {
      return false;
    }
    return [...event.key].length === 1 || ['Enter', 'Escape', 'Backspace'].includes(event.key);
  }

  document.addEventListener(
    'keydown',
    (event) => {
      if (game.swallowUntilKeyUp && (event.code || event.key) === game.swallowUntilKeyUp) {
        event.preventDefault();
        return;
      }
      // PageUp and PageDown page the transcript from wherever the focus is; in the transcript
      // itself the browser does that already.
      if ((event.key === 'PageDown' || event.key === 'PageUp') && !withModifier(event) &&
          document.activeElement !== transcript) {
        event.preventDefault();
        scrollByScreenful(event.key === 'PageDown' ? 1 : -1);
        return;
      }
      if (game.over && !moreCue.hidden && document.activeElement === playAgainButton &&
          (event.key === 'Enter' || event.key === ' ')) {
        // The last words of the game are read before the next game starts.
        event.preventDefault();
        scrollByScreenful(1);
        return;
      }
      // Enter or Space on "Neu beginnen" starts over, at a pause too.
      const onRestart = document.activeElement === restartButton &&
        (event.key === 'Enter' || event.key === ' ');
      if (!game.keyWanted || event.isComposing || onRestart || !isKeyForTheGame(event)) {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
      swallowUntilReleased(event.code || event.key);
      goOnFromPause();
    },
    true,
  );

  function stopSwallowing() {
    game.swallowUntilKeyUp = null;
    if (!game.keyWanted && !game.over) {
      answerField.readOnly = false;
    }
  }

  // A key whose release the page never sees (the window lost the focus) frees the field soon all
  // the same.
  function swallowUntilReleased(key) {
    game.swallowUntilKeyUp = key;
    const swallowing = game;
    setTimeout(() => {
      if (game === swallowing && game.swallowUntilKeyUp === key) {
        stopSwallowing();
      }
    }, 1000);
  }

  document.addEventListener(
    'keyup',
    (event) => {
      if (game.swallowUntilKeyUp && (event.code || event.key) === game.swallowUntilKeyUp) {
        stopSwallowing();
      }
    },
    true,
  );

  // An on-screen keyboard may deliver the key only as text: that text is swallowed too.
  answerField.addEventListener('beforeinput', (event) => {
    if (game.keyWanted || game.swallowUntilKeyUp) {
      event.preventDefault();
    }
  });

  // A tap or a click goes on at a pause, and brings the on-screen keyboard back for the next
  // answer; but not one that selected text, nor one on "Neu beginnen".
  document.addEventListener(
    'click',
    (event) => {
      const selection = window.getSelection();
      if (!game.keyWanted || restartButton.contains(event.target) ||
          (selection && !selection.isCollapsed)) {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
      goOnFromPause();
    },
    true,
  );

  moreCue.addEventListener('click', () => {
    scrollByScreenful(1);
    focusWherePlayGoesOn();
  });

  transcript.addEventListener('scroll', updatePager, { passive: true });
  new ResizeObserver(() => updatePager()).observe(transcript);

  // The page takes the height the on-screen keyboard leaves, where the browser does not resize
  // the page for it itself; not while it is zoomed in, when the visible part is smaller anyway.
  const { visualViewport } = window;
  visualViewport?.addEventListener('resize', () => {
    const unzoomed = Math.abs(visualViewport.scale - 1) < 0.01;
    document.documentElement.style.setProperty('--visible-height',
      unzoomed ? `${visualViewport.height}px` : '100dvh');
  });

  // Clicking into the transcript puts the focus back into the field, unless the player is
  // selecting text there. Typing there types into the field.
  transcript.addEventListener('click', (event) => {
    const option = event.target.closest('.option');
    if (option) {
      pick(option, true, event.timeStamp);
      return;
    }
    const selection = window.getSelection();
    if (!selection || selection.isCollapsed) {
      focusField();
    }
  });
  transcript.addEventListener('keydown', (event) => {
    const option = event.target.closest('.option');
    if (option && (event.key === 'Enter' || event.key === ' ') && !withModifier(event)) {
      event.preventDefault();
      pick(option, false, event.timeStamp);
      return;
    }
    // A key typed here is meant for the field, even at a question on a touch screen: this
    // player has a keyboard.
    if (!game.keyWanted && !game.over && [...event.key].length === 1 && event.key !== ' ' &&
        !withModifier(event)) {
      answerField.focus({ preventScroll: true });
    }
  });

  playAgainButton.addEventListener('click', startOver);
  restartButton.addEventListener('click', askOrStartOver);
  restartButton.addEventListener('blur', withdrawQuestion);

  // A play that is not replayed is gone: a reload does not tell of it again.
  const resumed = storedPlay();
  if (resumed.played.length === 0) {
    writeStorage(playedKey, null);
  }
  start(resumed);
})();
