// The page is the game's console: it shows what the game writes, hands it the lines the player
// enters and the key that ends a pause, and says when the game is over. The game itself is the
// same program as on a terminal (ulv.js and ulv.wasm); this file only plays the terminal's part.
'use strict';

(() => {
  const transcript = document.getElementById('transcript');
  const answerForm = document.getElementById('answer-form');
  const answerField = document.getElementById('answer');
  const continueButton = document.getElementById('continue');
  const ending = document.getElementById('ending');
  const playAgainButton = document.getElementById('play-again');
  const loadFailure = document.getElementById('load-failure');

  // Keys that a terminal does not see on their own, and Tab, which moves the focus: none of them
  // ends a pause.
  const keysThatAreNoKeystroke = new Set([
    'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Fn', 'FnLock', 'Hyper', 'Super',
    'CapsLock', 'NumLock', 'ScrollLock', 'Tab', 'Dead', 'Unidentified', 'Process',
  ]);

  const encoder = new TextEncoder();

  // What one game, from the menu to its ending, has on the page.
  let game = null;

  function newGame() {
    return {
      decoder: new TextDecoder('utf-8'),
      // The line the game is still writing, if any, and the first line written since the player
      // last answered.
      openLine: null,
      firstNewLine: null,
      // What the player entered and the game has not read yet, in order.
      pendingInput: [],
      lineWanted: null,
      keyWanted: null,
      // The pause's key is swallowed until it is released, so that it never reaches the field.
      swallowUntilKeyUp: null,
      over: false,
    };
  }

  function setState(state) {
    document.body.dataset.state = state;
  }

  // Each wait of the game is counted, so a test (or a benchmark) can tell the game has answered.
  function countWait() {
    const waits = Number(document.body.dataset.waits || '0') + 1;
    document.body.dataset.waits = String(waits);
    if (waits === 1) {
      performance.mark('ulv-menu-shown');
    }
  }

  function startLine() {
    const line = document.createElement('div');
    line.className = 'line';
    transcript.append(line);
    game.firstNewLine ??= line;
    return line;
  }

  // A line that starts and ends with a star belongs to a box, which keeps its shape.
  function markBox(line) {
    const text = line.textContent;
    if (text.length >= 2 && text.startsWith('*') && text.endsWith('*')) {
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
        markBox(game.openLine);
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

  // New text taller than the view is shown from its first line, so nothing scrolls away unread;
  // otherwise the view follows the newest line.
  function revealNewText() {
    const first = game.firstNewLine;
    game.firstNewLine = null;
    if (!first) {
      return;
    }
    const newHeight = transcript.scrollHeight - first.offsetTop;
    transcript.scrollTop =
      newHeight > transcript.clientHeight ? first.offsetTop : transcript.scrollHeight;
  }

  function takeInput(capacity) {
    const next = game.pendingInput[0];
    if (next.length <= capacity) {
      game.pendingInput.shift();
      return next;
    }
    game.pendingInput[0] = next.subarray(capacity);
    return next.subarray(0, capacity);
  }

  function read(capacity) {
    revealNewText();
    if (game.pendingInput.length > 0) {
      return takeInput(capacity);
    }
    if (!game.swallowUntilKeyUp) {
      answerField.readOnly = false;
    }
    setState('reading');
    countWait();
    return new Promise((resolve) => {
      game.lineWanted = () => resolve(takeInput(capacity));
    });
  }

  function enterLine(line) {
    echo(line);
    game.pendingInput.push(encoder.encode(`${line}\n`));
    const wanted = game.lineWanted;
    game.lineWanted = null;
    if (wanted) {
      setState('running');
      wanted();
    }
  }

  // The hint is shown first: it takes room from the transcript, whose view is then set.
  function waitForKey() {
    answerField.readOnly = true;
    continueButton.hidden = false;
    revealNewText();
    setState('paused');
    countWait();
    return new Promise((resolve) => {
      game.keyWanted = resolve;
    });
  }

  function endPause() {
    const wanted = game.keyWanted;
    game.keyWanted = null;
    continueButton.hidden = true;
    setState('running');
    wanted();
  }

  function gameOver() {
    game.over = true;
    answerField.readOnly = false;
    answerField.disabled = true;
    continueButton.hidden = true;
    ending.hidden = false;
    revealNewText();
    setState('over');
    countWait();
    playAgainButton.focus();
  }

  const host = {
    // The page is where the player reads, and it shows UTF-8.
    terminal: true,
    locale: 'C.UTF-8',
    write(bytes) {
      show(game.decoder.decode(bytes, { stream: true }));
      return true;
    },
    read,
    waitForKey,
    gameOver,
  };

  function start() {
    game = newGame();
    transcript.replaceChildren();
    ending.hidden = true;
    answerField.disabled = false;
    answerField.readOnly = false;
    answerField.value = '';
    answerField.focus();
    setState('loading');
    // createUlv comes from ulv.js, the game itself.
    // eslint-disable-next-line no-undef
    createUlv({ ulvHost: host }).catch(() => {
      loadFailure.hidden = false;
      setState('failed');
    });
  }

  answerForm.addEventListener('submit', (event) => {
    event.preventDefault();
    if (game.over || game.keyWanted || answerField.readOnly) {
      return;
    }
    const line = answerField.value;
    answerField.value = '';
    enterLine(line);
    answerField.focus();
  });

  // At a pause any key goes on, and that key is the pause's alone: it is neither typed into the
  // field nor sent as an answer.
  document.addEventListener(
    'keydown',
    (event) => {
      if (game.swallowUntilKeyUp && (event.code || event.key) === game.swallowUntilKeyUp) {
        event.preventDefault();
        return;
      }
      if (!game.keyWanted || keysThatAreNoKeystroke.has(event.key)) {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
      swallowUntilReleased(event.code || event.key);
      endPause();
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

  // A tap or a click anywhere goes on at a pause, and brings the on-screen keyboard back for the
  // next answer.
  document.addEventListener(
    'click',
    (event) => {
      if (!game.keyWanted) {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
      endPause();
      answerField.readOnly = false;
      answerField.focus();
    },
    true,
  );

  // Clicking into the transcript puts the focus back into the field, unless the player is
  // selecting text there.
  transcript.addEventListener('click', () => {
    const selection = window.getSelection();
    if (!game.over && (!selection || selection.isCollapsed)) {
      answerField.focus();
    }
  });

  playAgainButton.addEventListener('click', start);

  start();
})();
