// The transcript: the game's text line by line as a terminal would show it, with what the player
// entered where a terminal would echo it. It knows its newest line with text and the first line
// of the game's latest reply, so that the pager never has to search the page for them.
// The lines go in chunks of a few screenfuls, which the browser lays out and paints only while
// they are near the view: a long game, or a long replay, costs each answer no more than a short.

const linesPerChunk = 100;

// A line that starts and ends with a star belongs to a box, which keeps its shape. An empty line
// holds a line break, so that a copy of the transcript keeps it.
function closeLine(line) {
  const text = line.textContent;
  if (text === '') {
    line.append(document.createElement('br'));
  } else if (text.length >= 2 && text.startsWith('*') && text.endsWith('*')) {
    line.classList.add('box');
    line.style.setProperty('--box-width', String(text.length));
  }
}

export function createTranscript(element) {
  // Where a line is in the scrolled content: a chunk is no measure of it.
  const topOf = (line) => line.getBoundingClientRect().top - element.getBoundingClientRect().top +
    element.scrollTop;
  let decoder = new TextDecoder('utf-8');
  // The line the game is still writing, if any.
  let openLine = null;
  let firstNewLine = null;
  let newestWithText = null;
  // The game's own lines, the one still open included, oldest first.
  let lines = [];
  let chunk = null;
  let linesInChunk = 0;

  function append(line) {
    if (!chunk || linesInChunk === linesPerChunk) {
      chunk = document.createElement('div');
      chunk.className = 'chunk';
      element.append(chunk);
      linesInChunk = 0;
    }
    chunk.append(line);
    ++linesInChunk;
  }

  function startLine() {
    const line = document.createElement('div');
    line.className = 'line';
    append(line);
    lines.push(line);
    firstNewLine ??= line;
    return line;
  }

  // The game's text always goes in as text, never as markup: a name is shown as typed.
  function show(text) {
    const pieces = text.split('\n');
    pieces.forEach((piece, index) => {
      const last = index === pieces.length - 1;
      if (piece !== '' || !last) {
        openLine ??= startLine();
        openLine.append(piece);
        if (piece.trim() !== '') {
          newestWithText = openLine;
        }
      }
      if (!last) {
        closeLine(openLine);
        openLine = null;
      }
    });
  }

  return {
    element,
    // The game's bytes, in UTF-8, as they come: a letter may be split between two writes.
    write(bytes) {
      const text = decoder.decode(bytes, { 'stream': true });
      show(text);
      return text;
    },
    // What the player entered. Screen readers have heard it being typed, so the live region
    // does not read it out again.
    echo(line) {
      const echoed = document.createElement('span');
      echoed.className = 'echo';
      echoed.setAttribute('aria-hidden', 'true');
      echoed.textContent = line;
      let holder = openLine;
      if (!holder) {
        holder = document.createElement('div');
        holder.className = 'line';
        holder.setAttribute('aria-hidden', 'true');
        append(holder);
      }
      holder.append(echoed);
      if (line.trim() !== '') {
        newestWithText = holder;
      }
      openLine = null;
    },
    // The game's `count` lines that end `after` lines before its newest, oldest first; fewer
    // where the transcript does not reach that far back.
    linesBefore(after, count) {
      const end = lines.length - after;
      return end - count < 0 ? [] : lines.slice(end - count, end);
    },
    // The bottom of the newest line with text, in the scrolled content; 0 for none.
    newestBottom: () => (newestWithText ? topOf(newestWithText) + newestWithText.offsetHeight : 0),
    // Where the game's latest reply begins, the first line written since the last call; null
    // where there is none.
    takeFirstNewTop() {
      const first = firstNewLine;
      firstNewLine = null;
      return first ? topOf(first) : null;
    },
    // What the game writes next is a reply of its own.
    beginReply() {
      firstNewLine = null;
    },
    clear() {
      element['replaceChildren']();
      decoder = new TextDecoder('utf-8');
      openLine = null;
      firstNewLine = null;
      newestWithText = null;
      lines = [];
      chunk = null;
    },
  };
}
