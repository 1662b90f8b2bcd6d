#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// What a byte is to the console: white space, or a piece of a UTF-8 letter. The node launcher
// (web/ulv-node.js) takes a pause's key apart by the same rule; a test holds the two together.
namespace console {

// The white space of the standard POSIX locale. No byte of 128 or above is white space, so the
// code-page letters typed into a name belong to the word.
constexpr bool isWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
           byte == '\f';
}

// True when the bytes hold more than white space: the line end of the answer just read is no
// answer typed ahead.
constexpr bool holdsMoreThanWhiteSpace(std::string_view bytes) {
    return !std::all_of(bytes.begin(), bytes.end(), isWhiteSpace);
}

constexpr bool isUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// How many bytes the UTF-8 letter that `lead` starts has; 0 when it starts none. Only a letter
// that can be valid counts: C0 and C1 could spell only an ASCII character in two bytes, F5 to F7
// only one beyond Unicode. A name is cut before a letter, so a cut keeps no broken one whole.
constexpr std::size_t utf8LetterLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xC2 && byte <= 0xDF) {
        return 2;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return 3;
    }
    return byte >= 0xF0 && byte <= 0xF4 ? 4 : 0;
}

// How many bytes follow `lead` by the pattern of its high bits, valid letter or not. A key's
// bytes come together and a pause takes them all, so that none of a key that a terminal sent
// reaches the next answer, however odd the key was.
constexpr std::size_t utf8BytesFollowing(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte <= 0xF7) {
        return 3;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return 2;
    }
    return byte >= 0xC0 && byte <= 0xDF ? 1 : 0;
}

} // namespace console
