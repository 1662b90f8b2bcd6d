// Hands the fuzzer's bytes, as typed on a terminal, to what puts them together into the letters
// the line editor is given, in the C library's UTF-8 locale or in its plain one. Nothing may
// reach the editor that it cannot take: every letter is a character of Unicode, no control
// character the editor would swallow, and an escape only where a key's sequence follows. And
// nothing is made up: every letter but "?" and a key's own spelling was typed, in the order typed.

#include "Fail.hpp"
#include "MemoryBytes.hpp"
#include "console/posix/EditedLines.hpp"

#include <array>
#include <climits>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string_view>
#include <vector>

namespace {

std::vector<wchar_t> lettersOf(std::string_view typed) {
    fuzz::MemoryBytes bytes{typed};
    console::TypedLetters letters;
    std::vector<wchar_t> handed;
    wchar_t letter = 0;
    while (letters.next(bytes, letter) == 1) {
        handed.push_back(letter);
        if (handed.size() > typed.size()) {
            fuzz::fail("more letters than bytes typed");
        }
    }
    if (letters.next(bytes, letter) != 0) {
        fuzz::fail("a letter after the end of the input");
    }
    return handed;
}

bool isCharacter(wchar_t letter) {
    const auto value = static_cast<std::uint32_t>(letter);
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

void checkEditorCanTake(const std::vector<wchar_t>& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const wchar_t letter = letters[i];
        if (!isCharacter(letter)) {
            fuzz::fail("a value beyond Unicode or a UTF-16 half reached the editor");
        }
        if (letter == 0x07 || letter == 0x1E || letter == 0x1F) {
            fuzz::fail("a control character the editor drops reached it");
        }
        if (letter == 0x1B &&
            (i + 1 == letters.size() || (letters[i + 1] != L'[' && letters[i + 1] != L'O'))) {
            fuzz::fail("an escape that starts no key reached the editor");
        }
    }
}

// Each letter but "?", written back in the locale's encoding, is found in what was typed, after
// the one before it.
// Where the key whose escape stands at `escape` ends: the editor gets each key spelled the one way
// it is bound, an escape, '[', digits and a final letter.
std::size_t lastOfSpelledKey(const std::vector<wchar_t>& letters, std::size_t escape) {
    std::size_t last = escape + 1;
    while (last + 1 < letters.size() && letters[last + 1] >= L'0' && letters[last + 1] <= L'9') {
        ++last;
    }
    return last + 1 < letters.size() ? last + 1 : letters.size() - 1;
}

void checkNothingMadeUp(std::string_view typed, const std::vector<wchar_t>& letters) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const wchar_t letter = letters[i];
        if (letter == L'?') {
            continue;
        }
        if (letter == L'\x1b') {
            // Of a key only its escape was typed as the editor gets it.
            const std::size_t found = typed.find('\x1b', at);
            if (found == std::string_view::npos) {
                fuzz::fail("a key that was not typed");
            }
            at = found + 1;
            i = lastOfSpelledKey(letters, i);
            continue;
        }
        std::array<char, MB_LEN_MAX> encoded{};
        std::mbstate_t state{};
        const std::size_t length = std::wcrtomb(encoded.data(), letter, &state);
        if (length == static_cast<std::size_t>(-1)) {
            fuzz::fail("a letter that the locale cannot write");
        }
        const std::size_t found = typed.find(std::string_view{encoded.data(), length}, at);
        if (found == std::string_view::npos) {
            fuzz::fail("a letter that was not typed");
        }
        at = found + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the locale; a plain C library may lack the UTF-8 one.
    const char* const locale = (data[0] & 1U) == 0 ? "C.UTF-8" : "C";
    if (std::setlocale(LC_CTYPE, locale) == nullptr) {
        return 0;
    }
    const std::string_view typed{reinterpret_cast<const char*>(data) + 1, size - 1};
    const std::vector<wchar_t> letters = lettersOf(typed);
    checkEditorCanTake(letters);
    checkNothingMadeUp(typed, letters);
    return 0;
}
