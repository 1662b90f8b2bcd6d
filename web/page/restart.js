import { isEnterOrSpace } from './keys.js';

// "Neu beginnen" asks once where a game would be lost: a second press starts over. Anything else
// the player does withdraws the question.

export const restartQuestion = 'Wirklich neu beginnen?';
const restartExplained = 'Wirklich neu beginnen? Drücke die Schaltfläche noch einmal, um dieses ' +
  'Spiel zu verwerfen.';

// `wouldLose()` whether a game would be lost; `startOver()` starts the next one.
export function createRestart({ button, wouldLose, startOver, announce }) {
  const label = button.textContent;
  let asked = false;

  function withdraw() {
    if (asked) {
      asked = false;
      button.textContent = label;
    }
  }

  button.addEventListener('click', (event) => {
    event.preventDefault();
    if (asked || !wouldLose()) {
      withdraw();
      startOver();
      return;
    }
    asked = true;
    button.textContent = restartQuestion;
    announce(restartExplained);
  });
  // Enter or Space here is this button's, at a pause too: its click follows.
  button.addEventListener('keydown', (event) => {
    if (isEnterOrSpace(event)) {
      event.stopPropagation();
    }
  });
  button.addEventListener('blur', withdraw);

  return { withdraw };
}
