// The pauses: any key meant for the game, a tap or a click goes on, as the terminal's single
// keystroke does. The key is swallowed until it is released, so that it never reaches the field.
// The page hears these last: a control that takes a key or a click for itself marks it handled
// (preventDefault, or stops it where that would keep its own action from happening), and a pause
// leaves it alone.

import { isKeyForTheGame } from './keys.js';

// A key whose release the page never sees (the window lost the focus) frees the field soon all
// the same.
const releaseLatest = 1000;

// `field` is the answer field, `hint` the button that tells how a pause ends, on a
// `touchScreen` or not; `textBelow()` whether text is still below the view, which what
// ends a pause shows first (`readOn()`); `onEnd()` runs as the pause ends, `onRelease()` once
// its key is released.
export function createPause({ field, hint, touchScreen, textBelow, readOn, onEnd, onRelease }) {
  // What ends a pause: with a mouse a click, on a touch screen a tap. The status line says so too.
  // The words fit on one line of the narrowest phone.
  hint.textContent = touchScreen ? 'Weiter: Tippen oder Taste' : 'Weiter: Taste oder Klick';
  let goOn = null;
  let swallowed = null;
  let releaseTimer = 0;

  const keyOf = (event) => event.code || event.key;

  function release() {
    swallowed = null;
    clearTimeout(releaseTimer);
    onRelease();
  }

  function end() {
    if (textBelow()) {
      readOn();
      return;
    }
    const wanted = goOn;
    goOn = null;
    onEnd();
    wanted();
  }

  document.addEventListener('keydown', (event) => {
    if (swallowed && keyOf(event) === swallowed) {
      event.preventDefault();
      return;
    }
    if (!goOn || event.defaultPrevented || event.isComposing || !isKeyForTheGame(event)) {
      return;
    }
    event.preventDefault();
    swallowed = keyOf(event);
    clearTimeout(releaseTimer);
    releaseTimer = setTimeout(release, releaseLatest);
    end();
  });

  document.addEventListener('keyup', (event) => {
    if (swallowed && keyOf(event) === swallowed) {
      release();
    }
  });

  // An on-screen keyboard may deliver the key only as text: that text is swallowed too.
  field.addEventListener('beforeinput', (event) => {
    if (goOn || swallowed) {
      event.preventDefault();
    }
  });

  // Not a click that selected text.
  document.addEventListener('click', (event) => {
    const selection = window.getSelection();
    if (!goOn || event.defaultPrevented || (selection && !selection.isCollapsed)) {
      return;
    }
    event.preventDefault();
    end();
  });

  return {
    hint: hint.textContent,
    // Resolves when the player goes on.
    wait: () => new Promise((resolve) => {
      goOn = resolve;
    }),
    waiting: () => goOn !== null,
    swallowing: () => swallowed !== null,
    // A new game: a pause of the old one waits no more.
    reset() {
      goOn = null;
      swallowed = null;
      clearTimeout(releaseTimer);
    },
  };
}
