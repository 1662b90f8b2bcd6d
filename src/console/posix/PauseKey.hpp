#pragma once

#include "console/Edge.hpp"
#include "console/Encoding.hpp"

namespace console {

// One keystroke without echo and without Enter. When standard input is no terminal (a file or
// a pipe) there is no keyboard to wait for, and a pause returns at once. A key that sends several
// bytes (an arrow, a function key, a UTF-8 letter) is one key press: none of its bytes reaches
// the next answer.
// Should the player stop the game (Ctrl-Z) and continue it while it waits, the shell has written
// its job lines over the row the game waits on and below: the prompt is shown again before the
// wait goes on. A signal that ends the game meanwhile first erases it.
void waitForPauseKey(Encoding encoding, const KeyPrompt& prompt);

} // namespace console
