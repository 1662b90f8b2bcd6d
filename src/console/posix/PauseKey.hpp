#pragma once

#include "console/Encoding.hpp"

namespace console {

// One keystroke without echo and without Enter. When standard input is no terminal (a file or
// a pipe) there is no keyboard to wait for, and a pause returns at once. A key that sends several
// bytes (an arrow, a function key, a UTF-8 letter) is one key press: none of its bytes reaches
// the next answer.
void waitForPauseKey(Encoding encoding);

} // namespace console
