#pragma once

#include "console/Encoding.hpp"

namespace console {

// The encoding of the terminal on standard output, from the player's locale: code page 850
// whenever standard output is no terminal, so pipes and files get the game's own bytes.
//
// Leaves the C library's character set as the terminal's, where the system has a locale for
// it; `lettersEditable` then says whether a line editor can take the terminal's letters apart.
Encoding encodingOfStandardOutput(bool& lettersEditable);

} // namespace console
