// The transcript: the game's text line by line as a terminal would show it, with what the player
// entered where a terminal would echo it. It knows its newest line with text and the first line
// of the game's latest reply, so that the pager never has to search the page for them.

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
  let decoder = new TextDecoder('utf-8');
  // The line the game is still writing, if any.
  let openLine = null;
  let firstNewLine = null;
  let newestWithText = null;
  // The game's own lines, the one still open included, oldest first.
  let lines = [];

  function startLine() {
    const line = document.createElement('div');
    line.className = 'line';
    element.append(line);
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
      const text = decoder.decode(bytes, { stream: true });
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
        element.append(holder);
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
    newestWithText: () => newestWithText,
    blankLinesAtEnd() {
      let count = 0;
      while (count < lines.length && lines[lines.length - 1 - count].textContent.trim() === '') {
        ++count;
      }
      return count;
    },
    // The first line written since the last call: where the game's latest reply begins.
    takeFirstNewLine() {
      const first = firstNewLine;
      firstNewLine = null;
      return first;
    },
    // What the game writes next is a reply of its own.
    beginReply() {
      firstNewLine = null;
    },
    clear() {
      element.replaceChildren();
      decoder = new TextDecoder('utf-8');
      openLine = null;
      firstNewLine = null;
      newestWithText = null;
      lines = [];
    },
  };
}
