// The pager. The newest line is out of view when new text was taller than the view, or when the
// player scrolled back: then the cue shows, and at a pause it stands in for the pause's hint,
// since whatever would end the pause shows the next screenful first.
// It reads the view's measures and the newest line's bottom only: what it does with them does
// not depend on how long the transcript is.

// Whether text lies below the view; blank lines below the newest line with text are nothing
// to read on to.
export function textBelow({ newestBottom, scrollTop, clientHeight }) {
  return newestBottom > scrollTop + clientHeight + 1;
}

// A screenful on or back keeps the last line of the old view as the first of the new.
export function screenfulStep(clientHeight, lineHeight) {
  return Math.max(lineHeight, clientHeight - lineHeight);
}

// New text taller than the view is shown from its first line, so nothing scrolls away unread;
// otherwise the view follows the newest line.
export function scrollForNewText({ firstTop, scrollHeight, clientHeight }) {
  return scrollHeight - firstTop > clientHeight ? firstTop : scrollHeight;
}

// `view` is the transcript (its scrollTop, clientHeight, scrollHeight); `cue` and `hint` the
// buttons that read on and end a pause; `newestBottom()` the bottom of the newest line with
// text, in the view's scrolled content; `pauseWaits()` whether the game waits for a key;
// `focused()` the element with the focus; `handOnFocus()` puts it where play goes on;
// `announce(text)` tells the status line.
export function createPager({ view, cue, hint, newestBottom, lineHeight, pauseWaits, focused,
  handOnFocus, announce }) {
  // Whether the view showed the newest line, and how tall it was, when the pager last looked.
  let newestInView = false;
  let viewHeight = 0;

  const unseen = () => textBelow({ newestBottom: newestBottom(), scrollTop: view.scrollTop,
    clientHeight: view.clientHeight });

  function update() {
    // A view that showed the newest line keeps it when it gets smaller: when the ending's row
    // comes, or the on-screen keyboard. Whatever asks first after the change (the observer of
    // its size, or a scroll still on its way) finds it so.
    if (newestInView && view.clientHeight < viewHeight) {
      view.scrollTop = view.scrollHeight;
    }
    viewHeight = view.clientHeight;
    const below = unseen();
    const hintWanted = pauseWaits() && !below;
    const changed = cue.hidden === below || hint.hidden === hintWanted;
    // Asked before the buttons change: a hidden button has lost the focus to the page already.
    const focus = focused();
    if (!cue.hidden && !below) {
      // What the status line said about the cue has passed; at a pause its hint is what holds.
      announce(hintWanted ? hint.textContent.trim().replace(/\s+/g, ' ') : '');
    }
    cue.hidden = !below;
    hint.hidden = !hintWanted;
    // A button that went away takes the focus with it: it goes where the player goes on.
    if ([cue, hint].some((button) => button.hidden && focus === button)) {
      handOnFocus();
    }
    // The row that went may have been lower than the one that came: the newest line, once
    // reached, stays in view.
    if (changed && !below) {
      view.scrollTop = view.scrollHeight;
    }
    newestInView = !below;
  }

  return {
    update,
    unseen,
    scrollByScreenful(direction) {
      view.scrollTop += direction * screenfulStep(view.clientHeight, lineHeight());
      update();
    },
    // The game's latest reply, from `firstLineTop` (null where it wrote nothing new).
    reveal(firstLineTop) {
      if (firstLineTop !== null) {
        view.scrollTop = scrollForNewText({ firstTop: firstLineTop, scrollHeight: view.scrollHeight,
          clientHeight: view.clientHeight });
      }
      update();
    },
  };
}
