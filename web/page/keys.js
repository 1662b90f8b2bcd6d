// What a key press is to the page.

// A key with Ctrl, Alt or Meta keeps what it does in the browser.
export const withModifier = (event) => event.ctrlKey || event.altKey || event.metaKey;

// Keys meant for the game: what a terminal would send, printable or Enter, Space, Escape and
// Backspace. AltGr makes letters too. Anything with Ctrl, Alt or Meta, the function and the
// navigation keys and Tab keep what they do in the browser.
export function isKeyForTheGame(event) {
  const altGraph = event.getModifierState?.('AltGraph');
  if (event.metaKey || ((event.ctrlKey || event.altKey) && !altGraph)) {
    return false;
  }
  return [...event.key].length === 1 || ['Enter', 'Escape', 'Backspace'].includes(event.key);
}

export const isEnterOrSpace = (event) => event.key === 'Enter' || event.key === ' ';
