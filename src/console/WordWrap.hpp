#pragma once

#include "console/Encoding.hpp"

#include <cstddef>
#include <string_view>

namespace console {

// Screen columns the text takes: one for each character, so a UTF-8 letter is one column, not
// two bytes.
std::size_t columnsOf(std::string_view text, Encoding encoding);

// Where a row ends in a line too long for it: the row keeps the first `kept` bytes, and the
// next row goes on at byte `resumeAt`. The blanks between the two are not written.
struct RowBreak {
    std::size_t kept = 0;
    std::size_t resumeAt = 0;
};

// Breaks `rest`, the remainder of one line (no line end in it), for a row with `room` columns
// left, at the last blank that fits. A row that already holds text rather moves a word that does
// not fit to the next row (kept 0, resumeAt 0); only a word wider than a whole row is broken
// within, between two characters. `rest` that fits is kept whole.
RowBreak breakRow(std::string_view rest, std::size_t room, bool rowHoldsText, Encoding encoding);

} // namespace console
