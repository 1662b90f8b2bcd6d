#pragma once

#include "console/Encoding.hpp"

namespace console {

// The letters of the terminal on standard output, from the player's locale.
struct TerminalLetters {
    Encoding encoding = Encoding::cp850;
    // Whether a line editor can take the terminal's letters apart: the C library then has a
    // locale for them.
    bool editable = false;
};

// Code page 850 whenever standard output is no terminal, so pipes and files get the game's own
// bytes. Leaves the C library's character set as the terminal's, where the system has a locale
// for it.
TerminalLetters lettersOfStandardOutput();

} // namespace console
