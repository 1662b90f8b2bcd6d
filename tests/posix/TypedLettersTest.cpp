// The letters the line editor is handed for the bytes a player typed, in the C library's UTF-8
// locale: what the editor cannot take or would swallow comes as "?", a key's escape as it is.

#include "MemoryBytes.hpp"
#include "console/posix/EditedLines.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <string_view>

namespace {

std::wstring lettersFor(std::string_view bytes) {
    fuzz::MemoryBytes typed{bytes};
    console::TypedLetters letters;
    std::wstring handed;
    wchar_t letter = 0;
    while (letters.next(typed, letter) == 1) {
        handed.push_back(letter);
    }
    return handed;
}

struct LettersCase {
    const char* name;
    std::string typed;
    std::wstring handed;
};

void PrintTo(const LettersCase& c, std::ostream* out) { *out << c.name; }

class TypedLetters : public testing::TestWithParam<LettersCase> {
protected:
    static void SetUpTestSuite() { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    static void TearDownTestSuite() { std::setlocale(LC_CTYPE, "C"); }
};

TEST_P(TypedLetters, AreWhatTheEditorCanTake) {
    const LettersCase& c = GetParam();
    EXPECT_EQ(lettersFor(c.typed), c.handed);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TypedLetters,
    testing::Values(
        LettersCase{"LettersOfEveryLength", "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x90\xBA",
                    L"a\u00FC\u20AC\U0001F43A"},
        LettersCase{"NoLetterOfTheEncoding",
                    "a\xFF"
                    "b",
                    L"a?b"},
        // Decoded by the C library from the old six-byte form, beyond Unicode.
        LettersCase{"OldSixByteForm", "x\xFC\xB2\xA3\xBF\x95\xB6y", L"x?y"},
        LettersCase{"OldFiveByteForm", "\xF8\x88\x80\x80\x80", L"?"},
        LettersCase{"LastLetterOfUnicode", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
        LettersCase{"FirstValueBeyondUnicode", "\xF4\x90\x80\x80", L"?"},
        // Around the UTF-16 halves, which the C library may or may not decode.
        LettersCase{"LettersAroundTheUtf16Halves", "\xED\x9F\xBF\xEE\x80\x80", L"\uD7FF\uE000"},
        LettersCase{"Utf16Half", "\xED\xA0\x80", L"?"},
        LettersCase{"ControlsTheEditorWouldDrop", "\x07\x1E\x1F\x1D", L"???\x1D"},
        LettersCase{"ArrowKey", "\x1B[A", L"\x1B[A"},
        // Every key reaches the editor spelled the one way it is bound to.
        LettersCase{"KeyWithModifier", "\x1B[1;5C", L"\x1B[C"},
        LettersCase{"ApplicationModeKey", "\x1BOH", L"\x1B[H"},
        LettersCase{"Vt220Home", "\x1B[1~", L"\x1B[H"},
        LettersCase{"KeyThatEditsNothing", "\x1B[5~x", L"x"},
        LettersCase{"ColourIsText", "\x1B[31mRot", L"?[31mRot"},
        LettersCase{"SequenceCutShortByTheEnd", "\x1B[", L"?["},
        LettersCase{"SequenceCutShortByAnother", "\x1B[3\x1B[A", L"?[3\x1B[A"},
        LettersCase{"LongerThanAnyKey", "\x1B[1;1;1;1;1;1;1;1A", L"?[1;1;1;1;1;1;1;1A"}),
    [](const testing::TestParamInfo<LettersCase>& param) { return std::string{param.param.name}; });

} // namespace
