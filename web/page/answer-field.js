// The answer field, as the terminal's line editor: Enter sends the line, ↑ and ↓ bring back this
// game's earlier answers, and ↓ past the newest brings back what was being typed.

import { isEnterOrSpace, withModifier } from './keys.js';

// `form` and `field` are the answer's; `takes()` whether a line is taken now; `send(line)`
// enters it; `firstOption()` the option a Tab from the empty field goes to, if any;
// `textBelow()` whether text waits below the view, and `readOn()` shows it.
export function createAnswerField({ form, field, takes, send, firstOption, textBelow, readOn }) {
  let history = [];
  let recalled = 0;
  let draft = '';

  function recall(step) {
    if (recalled === history.length) {
      draft = field.value;
    }
    const next = Math.min(Math.max(recalled + step, 0), history.length);
    if (next === recalled) {
      return;
    }
    recalled = next;
    field.value = next === history.length ? draft : history[next];
    field.setSelectionRange(field.value.length, field.value.length);
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!takes() || field.readOnly) {
      return;
    }
    const line = field.value;
    field.value = '';
    send(line);
  });

  field.addEventListener('keydown', (event) => {
    if (event.isComposing || withModifier(event) || field.readOnly) {
      return;
    }
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      recall(event.key === 'ArrowUp' ? -1 : 1);
    } else if (event.key === 'Tab' && !event.shiftKey && field.value === '' && firstOption()) {
      // From an empty field the next thing to do is to pick an option; after the last one the
      // Tab key comes back here.
      event.preventDefault();
      firstOption().focus();
    } else if (isEnterOrSpace(event) && field.value === '' && textBelow()) {
      // In the empty field, Enter and Space read on while text is hidden; an answer typed ahead
      // is sent as ever.
      event.preventDefault();
      readOn();
    }
  });

  return {
    // Every line entered, typed, tapped or replayed, is in the history; an empty one is not.
    entered(line) {
      if (line !== '') {
        history.push(line);
      }
      recalled = history.length;
      draft = '';
    },
    reset() {
      history = [];
      recalled = 0;
      draft = '';
      field.value = '';
    },
  };
}
