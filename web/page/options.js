// The options of the question being asked become the controls that answer it, in a group of
// their own; the lines stay where they are, so nothing is read out twice. The game says which
// lines they are, by their place before its newest, and when the offer ends.

import { isEnterOrSpace, withModifier } from './keys.js';

// A question asked again shows its options where the last ones were: a tap this soon after they
// came is the second of a double tap, or an impatient one, never an answer read.
export const optionsSettle = 400;

// `transcript` is the page's transcript; `canPick()` whether an answer is read now;
// `answer(typed)` enters one as if typed; `focusAway()` takes the focus from an option that goes.
export function createOptions({ transcript, canPick, answer, focusAway }) {
  let group = null;
  let offeredAt = 0;

  function wholeInView(line) {
    const shown = transcript.element.getBoundingClientRect();
    const { top, bottom } = line.getBoundingClientRect();
    return top >= shown.top - 1 && bottom <= shown.bottom + 1;
  }

  // A tap on an option the view cuts off shows it whole first: the player answers only what
  // they could read.
  function pick(line, byPointer, at) {
    if (!canPick()) {
      return;
    }
    if (byPointer && !wholeInView(line)) {
      line.scrollIntoView({ 'block': 'nearest' });
      return;
    }
    if (byPointer && at - offeredAt < optionsSettle) {
      return;
    }
    answer(line.dataset['answer']);
  }

  function optionOf(event) {
    const line = event.target.closest('.option');
    return line && group?.contains(line) ? line : null;
  }

  function onClick(event) {
    const line = optionOf(event);
    if (line) {
      event.preventDefault();
      pick(line, true, event.timeStamp);
    }
  }

  function onKeyDown(event) {
    const line = optionOf(event);
    if (line && isEnterOrSpace(event) && !withModifier(event)) {
      event.preventDefault();
      pick(line, false, event.timeStamp);
    }
  }

  // Once the question is answered its options are text again. A focused option hands the focus
  // on, where it neither opens the keyboard on a touch screen nor gets lost for the keyboard.
  function withdraw() {
    if (!group) {
      return;
    }
    const retired = group;
    group = null;
    const hadFocus = retired.contains(document.activeElement);
    retired.removeEventListener('click', onClick);
    retired.removeEventListener('keydown', onKeyDown);
    retired.removeAttribute('role');
    retired.removeAttribute('aria-label');
    delete retired.dataset['offeredAt'];
    for (const line of retired.children) {
      line.classList.remove('option');
      line.removeAttribute('role');
      line.removeAttribute('tabindex');
      delete line.dataset['answer'];
    }
    if (hadFocus) {
      focusAway();
    }
  }

  // `offered` is the game's offer: its options, each with what picks it as typed, and how many
  // lines follow the last option's.
  function offer({ options, linesAfter }) {
    withdraw();
    const lines = transcript.linesBefore(linesAfter, options.length);
    if (options.length === 0 || lines.length < options.length) {
      return;
    }
    group = document.createElement('div');
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', 'Antwortmöglichkeiten');
    lines[0].before(group);
    options.forEach(({ typed }, index) => {
      const line = lines[index];
      line.classList.add('option');
      line.setAttribute('role', 'button');
      line.tabIndex = 0;
      line.dataset['answer'] = typed;
      group.append(line);
    });
    offeredAt = performance.now();
    group.dataset['offeredAt'] = String(offeredAt);
    group.addEventListener('click', onClick);
    group.addEventListener('keydown', onKeyDown);
  }

  return {
    offer,
    withdraw,
    offered: () => group !== null,
    first: () => group?.firstElementChild ?? null,
  };
}
