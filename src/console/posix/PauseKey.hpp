#pragma once

#include "console/Encoding.hpp"

#include <functional>

namespace console {

// One keystroke without echo and without Enter. When standard input is no terminal (a file or
// a pipe) there is no keyboard to wait for, and a pause returns at once. A key that sends several
// bytes (an arrow, a function key, a UTF-8 letter) is one key press: none of its bytes reaches
// the next answer.
// Should the player stop the game (Ctrl-Z) and continue it while it waits, the shell has written
// over the screen, and `showAgain`, where there is one, runs before the wait goes on.
void waitForPauseKey(Encoding encoding, const std::function<void()>& showAgain);

} // namespace console
