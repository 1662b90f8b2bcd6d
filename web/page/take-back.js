// "Zurück" takes back the player's last answer: the game has no chance in it, so the play
// without that answer, played again, brings back the screen the player saw before giving it.
// The replay runs behind a still copy of the lines in view, so the player sees neither the page
// emptied nor the story told again, and a screen reader hears only what was taken back.

// The entries of a play, a line as a string and a pause's key as null, without the answer to
// take back: the last one, or after an ending the line that led there with the pauses after it.
export function withoutLastAnswer(played, over) {
  let end = played.length;
  while (over && end > 0 && played[end - 1] === null) {
    --end;
  }
  return played.slice(0, Math.max(end - 1, 0));
}

// What the status line says of the entry taken back.
export function takenBackWords(entry) {
  if (entry === null) {
    return 'Weiter zurückgenommen.';
  }
  return entry === '' ? 'Leere Eingabe zurückgenommen.' : `Antwort „${entry}“ zurückgenommen.`;
}

// `button` is "Zurück", `view` the transcript; `played()` this game's entries, `over()` whether
// it has ended and `replaying()` whether a replay runs; `playAgain(entries)` starts the game
// anew and replays the entries; `focusWherePlayGoesOn()` puts the focus where a new wait wants
// it.
export function createTakeBack({ button, view, played, over, replaying, playAgain, focusWherePlayGoesOn }) {
  // The copy shown while the play is replayed, and the words for the status line; null when no
  // take-back runs. The copy is inert: nothing in it is focused, picked or read out.
  let stillCopy = null;
  let words = '';

  // Only the lines in view are copied, so that the copy is drawn at once however long the game.
  function coverView() {
    const shown = view.getBoundingClientRect();
    const visible = (element) => {
      const { top, bottom } = element.getBoundingClientRect();
      return bottom > shown.top && top < shown.bottom;
    };
    // The lines are in chunks: only those of the chunks in view are looked at.
    const inView = [...view.children].filter(visible)
      .flatMap((chunk) => (chunk.classList.contains('line') ? [chunk] : [...chunk.children].filter(visible)));
    stillCopy = document.createElement('div');
    stillCopy.className = view.className;
    stillCopy.setAttribute('inert', '');
    stillCopy.style.overflow = 'hidden';
    stillCopy.append(...inView.map((line) => line.cloneNode(true)));
    if (inView.length > 0) {
      const padding = parseFloat(getComputedStyle(view).paddingTop) || 0;
      stillCopy.firstElementChild.style.marginTop = `${inView[0].getBoundingClientRect().top - shown.top - padding}px`;
    }
    view.before(stillCopy);
    view.hidden = true;
    document.body.dataset['takingBack'] = '';
  }

  function uncoverView() {
    view.hidden = false;
    stillCopy?.remove();
    stillCopy = null;
    delete document.body.dataset['takingBack'];
  }

  function refresh() {
    button.hidden = played().length === 0 && !replaying() && stillCopy === null;
    button.disabled = replaying() || stillCopy !== null;
  }

  button.addEventListener('click', (event) => {
    event.preventDefault();
    const entries = played();
    if (button.disabled || entries.length === 0) {
      return;
    }
    const kept = withoutLastAnswer(entries, over());
    words = takenBackWords(entries[kept.length]);
    coverView();
    refresh();
    playAgain(kept);
  });
  // Enter or Space here is this button's, at a pause too: its click follows.
  button.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.stopPropagation();
    }
  });

  return {
    refresh,
    // The game waits for the player: a take-back that ran is over, and the status line says so
    // before it says what the wait has to say. Returns those words, or ''.
    waits() {
      const said = words;
      if (stillCopy !== null) {
        uncoverView();
        focusWherePlayGoesOn();
      }
      words = '';
      refresh();
      return said;
    },
    // "Neu beginnen" or a failed load: a take-back that runs is dropped with its game.
    reset() {
      uncoverView();
      words = '';
      refresh();
    },
    // Whether the game now starting is a take-back's: it keeps the player's focus and history.
    running: () => stillCopy !== null,
  };
}
