#include "console/WordWrap.hpp"

#include "console/Characters.hpp"

namespace console {

namespace {

bool startsCharacter(char byte, Encoding encoding) {
    return encoding != Encoding::utf8 || !isUtf8Continuation(byte);
}

// The bytes of as many whole characters as fill `room` columns, at least one character so that
// a row always takes something.
std::size_t bytesFilling(std::string_view text, std::size_t room, Encoding encoding) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i], encoding)) {
            if (columns == room && i > 0) {
                return i;
            }
            ++columns;
        }
    }
    return text.size();
}

} // namespace

std::size_t columnsOf(std::string_view text, Encoding encoding) {
    std::size_t columns = 0;
    for (const char byte : text) {
        columns += startsCharacter(byte, encoding) ? 1 : 0;
    }
    return columns;
}

RowBreak breakRow(std::string_view rest, std::size_t room, bool rowHoldsText, Encoding encoding) {
    std::size_t columns = 0;
    RowBreak lastFit{};
    bool fitFound = false;
    for (std::size_t i = 0; i < rest.size() && columns <= room; ++i) {
        if (rest[i] == ' ') {
            std::size_t kept = i;
            while (kept > 0 && rest[kept - 1] == ' ') {
                --kept;
            }
            std::size_t resumeAt = i;
            while (resumeAt < rest.size() && rest[resumeAt] == ' ') {
                ++resumeAt;
            }
            // A break before the row's first character would leave an empty row behind.
            if (kept > 0 || rowHoldsText) {
                lastFit = {kept, resumeAt};
                fitFound = true;
            }
        }
        columns += startsCharacter(rest[i], encoding) ? 1 : 0;
    }
    if (columns <= room) {
        return {rest.size(), rest.size()};
    }
    if (fitFound) {
        return lastFit;
    }
    if (rowHoldsText) {
        return {};
    }
    const std::size_t filled = bytesFilling(rest, room, encoding);
    return {filled, filled};
}

} // namespace console
