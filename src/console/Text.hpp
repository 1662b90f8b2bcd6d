#pragma once

#include "console/Encoding.hpp"

#include <cstddef>
#include <string_view>

namespace console {

// True when every character is one the console can show: printable ASCII, a line end or one of
// the seven letters written in UTF-8.
constexpr bool isShowable(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\n') {
            continue;
        }
        if (byte != 0xC3 || i + 1 == utf8.size() ||
            cp850ForUtf8Tail(static_cast<unsigned char>(utf8[i + 1])) == 0) {
            return false;
        }
        ++i;
    }
    return true;
}

// Where a line names the player: the console writes their name in its place.
inline constexpr std::string_view namePlaceholder = "{name}";

// True when every brace in the text belongs to a `namePlaceholder`.
constexpr bool placeholdersAreKnown(std::string_view utf8) {
    for (std::size_t brace = utf8.find_first_of("{}"); brace != std::string_view::npos;
         brace = utf8.find_first_of("{}", brace + namePlaceholder.size())) {
        if (utf8.substr(brace, namePlaceholder.size()) != namePlaceholder) {
            return false;
        }
    }
    return true;
}

// Deliberately not constexpr and never defined: a text that calls one cannot be compiled, and the
// compiler's message names it. A throw would say as much, but not where exceptions are off.
void aFixedTextHoldsACharacterTheConsoleCannotShow();
void aFixedTextHoldsABraceThatIsNoNamePlaceholder();

// A fixed text of the game, held in the source as UTF-8. It is checked when the program is
// compiled, so a stray typographic quote or accent in a story text cannot reach a player, nor a
// misspelt placeholder its braces.
class Text {
public:
    template <std::size_t N>
    consteval Text(
        const char (&literal)[N]) // NOLINT(google-explicit-constructor): texts are literals
        : utf8_{literal, N - 1}, namesPlayer_{utf8_.find(namePlaceholder) !=
                                              std::string_view::npos} {
        if (!isShowable(utf8_)) {
            aFixedTextHoldsACharacterTheConsoleCannotShow();
        }
        if (!placeholdersAreKnown(utf8_)) {
            aFixedTextHoldsABraceThatIsNoNamePlaceholder();
        }
    }

    [[nodiscard]] constexpr std::string_view utf8() const { return utf8_; }
    // Known when compiled, so a line without the name is written without looking for it.
    [[nodiscard]] constexpr bool namesPlayer() const { return namesPlayer_; }

private:
    std::string_view utf8_;
    bool namesPlayer_;
};

} // namespace console
