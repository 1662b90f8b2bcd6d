// One live region speaks for the page, so each thing is said once; a notice above the transcript
// is read out with what the game's next wait has to say.

export function createStatus({ region, noticeElement }) {
  let untoldNotice = '';

  // The same words again are made to differ, or they would not be read out again.
  function announce(text) {
    region.textContent = text !== '' && region.textContent === text ? `${text}\u00a0` : text;
  }

  return {
    announce,
    showNotice(text) {
      noticeElement.textContent = text;
      noticeElement.hidden = text === '';
      untoldNotice = text;
    },
    // What the status line said before has passed: at a wait it says what holds now, or nothing.
    tellAtWait(...said) {
      announce([untoldNotice, ...said].filter(Boolean).join(' '));
      untoldNotice = '';
    },
  };
}
