// The letters a terminal gets from the locale the player chose.

#include "console/LocaleEncoding.hpp"

#include <gtest/gtest.h>

#include <ostream>

using console::Encoding;

namespace {

// The initialiser of locale gives the locale's name, a flag and a character set; the rows named
// Missing have the flag false and the set empty.
struct LocaleCase {
    const char* name;
    console::LocaleFacts locale;
    Encoding encoding;
};

// Prints the row's name on a failure instead of the raw bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class TerminalLocale : public testing::TestWithParam<LocaleCase> {};

// The whole input is passed in as a value, so the result does not depend on the locale of the
// machine running the test.
TEST_P(TerminalLocale, DecidesTheLettersOfTheTerminal) {
    EXPECT_EQ(console::encodingForTerminal(GetParam().locale), GetParam().encoding);
}

// With the set empty, the name alone must decide: "de_DE.iso88591" still gives latin1, and "de_DE"
// gives utf8. With the set filled, it can decide where the name has none: "de_DE@euro" with
// ISO-8859-15 gives latin1. A set that is none of the three encodings, such as KOI8-R, ends at
// utf8. The lambda turns each row's name into part of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalLocale,
    testing::Values(
        LocaleCase{"InstalledUtf8", {"de_DE.UTF-8", true, "UTF-8"}, Encoding::utf8},
        LocaleCase{"InstalledUtf8SpelledShort", {"de_DE.utf8", true, "UTF-8"}, Encoding::utf8},
        LocaleCase{"MissingUtf8", {"de_DE.UTF-8", false, ""}, Encoding::utf8},
        LocaleCase{"MissingUtf8LowerCase", {"en_US.utf8", false, ""}, Encoding::utf8},
        LocaleCase{"MissingUtf8WithModifier", {"de_DE.Utf-8@euro", false, ""}, Encoding::utf8},
        LocaleCase{"C", {"C", true, "ANSI_X3.4-1968"}, Encoding::utf8},
        LocaleCase{"Posix", {"POSIX", true, "ANSI_X3.4-1968"}, Encoding::utf8},
        LocaleCase{"NoneSet", {"", true, "ANSI_X3.4-1968"}, Encoding::utf8},
        LocaleCase{"Latin1", {"de_DE.ISO-8859-1", true, "ISO-8859-1"}, Encoding::latin1},
        LocaleCase{"Latin9", {"de_DE@euro", true, "ISO-8859-15"}, Encoding::latin1},
        LocaleCase{"MissingLatin1", {"de_DE.iso88591", false, ""}, Encoding::latin1},
        LocaleCase{"CodePage850", {"de_DE.CP850", true, "CP850"}, Encoding::cp850},
        LocaleCase{"IbmCodePage850", {"de_DE.IBM850", true, "IBM850"}, Encoding::cp850},
        LocaleCase{"MissingCodePage850", {"de_DE.cp850", false, ""}, Encoding::cp850},
        LocaleCase{"OtherCharacterSet", {"ru_RU.KOI8-R", true, "KOI8-R"}, Encoding::utf8},
        LocaleCase{"MissingOtherCharacterSet", {"ru_RU.KOI8-R", false, ""}, Encoding::utf8},
        LocaleCase{"MissingWithoutCharacterSet", {"de_DE", false, ""}, Encoding::utf8},
        LocaleCase{"MissingWithModifierOnly", {"de_DE@euro", false, ""}, Encoding::utf8}),
    [](const testing::TestParamInfo<LocaleCase>& param) { return param.param.name; });

} // namespace
