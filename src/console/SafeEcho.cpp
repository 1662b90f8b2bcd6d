/*
 * Copies the bytes in one pass with '?' in place of each control character, so an escape sequence
 * loses its ESC and the rest shows as text.
 */
#include "console/SafeEcho.hpp"

namespace console {

namespace {

bool isC0OrDelete(unsigned char byte) { return (byte < 0x20 && byte != '\n') || byte == 0x7F; }

bool isC1(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

} // namespace

std::string withHarmlessControls(std::string_view bytes, Encoding encoding) {
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // UTF-8 letters may end in such a byte (0xC3 0x84), so alone it counts only in Latin-1.
        if (isC0OrDelete(byte) || (encoding == Encoding::latin1 && isC1(byte))) {
            shown.push_back('?');
        } else if (encoding == Encoding::utf8 && byte == 0xC2 && i + 1 < bytes.size() &&
                   isC1(static_cast<unsigned char>(bytes[i + 1]))) {
            shown.push_back('?'); // U+0080 to U+009F, two bytes in UTF-8
            // Otherwise the second byte would be copied after the '?'.
            ++i;
        } else {
            shown.push_back(bytes[i]);
        }
    }
    return shown;
}

} // namespace console
