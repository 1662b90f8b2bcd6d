// What the page says while the game is not playing: that it loads, how far a replay has got,
// that the network is slow, or that the game could not run. The body's state says which wait
// the page is in, for the style sheet and for tests.

export const failures = {
  noWebAssembly: 'Dieser Browser kann kein WebAssembly ausführen: Ulv läuft hier leider nicht.',
  notLoaded: 'Das Spiel konnte nicht geladen werden. Lade die Seite bitte neu.',
  aborted: 'Das Spiel ist unerwartet abgebrochen. Lade die Seite neu oder wähle „Neu beginnen“.',
};

// `controls` are what a failure disables; `restart` takes the focus from them.
export function createLoading({ line, slowNetwork, failure, controls, restart, announce }) {
  const loadingText = line.textContent;

  // The slow network's line shows by the style sheet alone, should this script not arrive
  // either; from here it is read out, too.
  slowNetwork.addEventListener('animationstart', () =>
    announce(slowNetwork.textContent.trim().replace(/\s+/g, ' ')));

  function setState(state) {
    document.body.dataset['state'] = state;
    line.hidden = state !== 'loading';
  }

  return {
    setState,
    // A new game, its script not yet started.
    begin() {
      delete document.body.dataset['started'];
      line.textContent = loadingText;
      failure.hidden = true;
      for (const control of controls) {
        control.disabled = false;
      }
      setState('loading');
    },
    // The game has written: whatever is slow now, it is not the network.
    started() {
      document.body.dataset['started'] = '';
    },
    progress(done) {
      line.textContent = done === null ? loadingText : `Das Spiel wird wiederhergestellt … ${done} %`;
    },
    fail(message) {
      const hadFocus = controls.includes(document.activeElement);
      failure.textContent = message;
      failure.hidden = false;
      for (const control of controls) {
        control.disabled = true;
      }
      setState('failed');
      if (hadFocus) {
        restart.focus();
      }
    },
  };
}
