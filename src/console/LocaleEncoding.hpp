#pragma once

#include "console/Encoding.hpp"

#include <string>

namespace console {

// What the C library says of the locale the player chose for the terminal.
struct LocaleFacts {
    // The first non-empty of LC_ALL, LC_CTYPE and LANG; empty when none is set.
    std::string name;
    // Whether the C library could load that locale.
    bool installed = false;
    // The locale's character set as the C library names it, when installed.
    std::string codeset;
};

// The encoding of a terminal with this locale. The locale decides where it can: a UTF-8 or
// Latin-1 character set gets its own letters, and code page 850 only a CP850 or IBM850 one. The C
// and POSIX locales mean UTF-8, because today's terminals speak it whatever the locale says, and
// so does any character set this table does not know. A locale the system lacks (common in
// containers) is judged by the character set its name gives, UTF-8 where it gives none.
Encoding encodingForTerminal(const LocaleFacts& locale);

} // namespace console
