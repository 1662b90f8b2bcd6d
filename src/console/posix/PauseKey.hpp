#pragma once

#include "console/Edge.hpp"
#include "console/Encoding.hpp"

#include <string>

namespace console {

// One keystroke without echo and without Enter. When standard input is no terminal (a file or
// a pipe) there is no keyboard to wait for, and a pause returns at once. A key that sends several
// bytes (an arrow, a function key, a UTF-8 letter) is one key press: none of its bytes reaches
// the next answer. A paste is no key press: the wait ends, and the pasted bytes it read are
// returned, for the game to read before the rest of the paste; empty after a key.
// Should the player stop the game (Ctrl-Z) and continue it while it waits, the shell has written
// its job lines over the row the game waits on and below: the prompt is shown again before the
// wait goes on. A signal that ends the game meanwhile first erases it.
[[nodiscard]] std::string waitForPauseKey(Encoding encoding, const KeyPrompt& prompt);

} // namespace console
