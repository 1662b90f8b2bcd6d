// The letters of the terminal's own locale: on the terminal, in the name and at a pause, and
// code page 850 on a pipe whatever the locale.

#include "GameTexts.hpp"
#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using pty::caseName;
using pty::lastParkOption;
using pty::lastWakingOption;
using pty::Start;
using pty::Terminal;
using pty::typeWhenWaiting;

// A locale of the project's own, made once per run by the test `locale.latin1` into the build
// tree, where the C library is pointed to: the machine need not have one generated.
class Latin1Locale : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(locales / "de_DE.ISO-8859-1" / "LC_CTYPE"))
            << "no de_DE.ISO-8859-1 in " << locales << ": ctest makes it (locale.latin1)";
    }
    // The game on a terminal, in `lang`, with the folder's locale within the C library's reach.
    static Start onLocale(const char* lang) {
        Start start;
        start.lang = lang;
        start.environment = {"TERM=xterm", "LOCPATH=" + locales.string()};
        return start;
    }

    static inline const std::filesystem::path locales{ULV_LATIN1_LOCALES};
};

struct LocaleCase {
    const char* name;
    const char* lang;
    const char* lcAll; // empty: not set
    const char* menuTitleOnTerminal;
    const char* lcCtype = ""; // empty: not set
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class MenuOnLocale : public Latin1Locale, public testing::WithParamInterface<LocaleCase> {};

// The terminal shows the letters of its locale; a pipe always gets code page 850.
TEST_P(MenuOnLocale, ShowsTheTerminalsLettersAndGivesAPipeCodePage850) {
    const LocaleCase& c = GetParam();
    Start start = onLocale(c.lang);
    if (*c.lcAll != '\0') {
        start.environment.push_back(std::string{"LC_ALL="} + c.lcAll);
    }
    if (*c.lcCtype != '\0') {
        start.environment.push_back(std::string{"LC_CTYPE="} + c.lcCtype);
    }
    Terminal terminal{start};
    EXPECT_TRUE(terminal.waitForOutput(c.menuTitleOnTerminal)) << terminal.output();
    const std::string pipe = pty::playOnPipes(start, "e\n");
    EXPECT_NE(pipe.find("* MEN\x9a "), std::string::npos) << pipe;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, MenuOnLocale,
    testing::Values(LocaleCase{"InstalledUtf8", "C.UTF-8", "", "* MEN\xc3\x9c "},
                    // LOCPATH holds only the Latin-1 locale, so this one is missing.
                    LocaleCase{"MissingUtf8", "de_DE.UTF-8", "", "* MEN\xc3\x9c "},
                    // A missing locale that names no character set, or one without a table
                    // entry, is far likelier a UTF-8 terminal than a code-page-850 console.
                    LocaleCase{"MissingWithoutCharacterSet", "de_DE", "", "* MEN\xc3\x9c "},
                    LocaleCase{"MissingWithModifierOnly", "de_DE@euro", "", "* MEN\xc3\x9c "},
                    LocaleCase{"MissingUnknownCharacterSet", "de_DE.KOI8-R", "", "* MEN\xc3\x9c "},
                    LocaleCase{"Plain", "C", "", "* MEN\xc3\x9c "},
                    // An empty LANG, with neither LC_ALL nor LC_CTYPE, is no locale at all.
                    LocaleCase{"NoneSet", "", "", "* MEN\xc3\x9c "},
                    LocaleCase{"Posix", "POSIX", "", "* MEN\xc3\x9c "},
                    LocaleCase{"Latin1", "de_DE.ISO-8859-1", "", "* MEN\xdc "},
                    LocaleCase{"LcAllBeforeLang", "C.UTF-8", "de_DE.ISO-8859-1", "* MEN\xdc "},
                    // Where the C library finds no locale, the name's own codeset decides: the
                    // name must be the one the library would have used.
                    LocaleCase{"MissingLcAllBeforeLcCtype", "C", "de_DE.UTF-8", "* MEN\xc3\x9c ",
                               "de_DE.ISO-8859-1"},
                    LocaleCase{"MissingLcCtypeBeforeLang", "de_DE.ISO-8859-1", "", "* MEN\xc3\x9c ",
                               "de_DE.UTF-8"}),
    caseName<LocaleCase>);

struct NameCase {
    const char* name;
    const char* lang;
    const char* typed;
    const char* welcome;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class LettersInTheName : public Latin1Locale, public testing::WithParamInterface<NameCase> {};

// The line editor reads the letters in the terminal's encoding; a byte that is no letter of it
// becomes a question mark, and the letters after it are read as they are.
TEST_P(LettersInTheName, AreReadInTheTerminalsEncoding) {
    const NameCase& c = GetParam();
    const Start start = onLocale(c.lang);
    Terminal terminal{start};
    typeWhenWaiting(terminal, "s\r");
    typeWhenWaiting(terminal, std::string{c.typed} + "\r");
    EXPECT_TRUE(terminal.waitForOutput(std::string{"Willkommen, "} + c.welcome + "!"))
        << terminal.output();
}

INSTANTIATE_TEST_SUITE_P(Locales, LettersInTheName,
                         testing::Values(NameCase{"Plain", "C", "J\xc3\xb6rg", "J\xc3\xb6rg"},
                                         NameCase{"Utf8", "C.UTF-8", "J\xc3\xb6rg", "J\xc3\xb6rg"},
                                         NameCase{"Latin1", "de_DE.ISO-8859-1", "J\xf6rg",
                                                  "J\xf6rg"},
                                         NameCase{"InvalidByteInUtf8", "C.UTF-8",
                                                  "Ab\xff"
                                                  "cd",
                                                  "Ab?cd"},
                                         NameCase{"CutShortLetterInUtf8", "C.UTF-8",
                                                  "Ab\xc3("
                                                  "cd",
                                                  "Ab?cd"}),
                         caseName<NameCase>);

// On Latin-1 a letter is one byte: the pause must not wait for more, nor take the next answer.
TEST_F(Latin1Locale, APauseTakesOneByteForALetter) {
    Terminal terminal{onLocale("de_DE.ISO-8859-1")};
    typeWhenWaiting(terminal, "s\r");
    typeWhenWaiting(terminal, "Anna\r");
    ASSERT_TRUE(terminal.waitForOutput("fortzufahren!"));
    typeWhenWaiting(terminal, "\xe4");
    ASSERT_TRUE(terminal.waitForOutput(lastWakingOption));
    terminal.mark();
    typeWhenWaiting(terminal, "2\r");
    EXPECT_TRUE(terminal.waitForOutput(lastParkOption)) << "the answer was not 2:\n"
                                                        << terminal.outputSinceMark();
}

} // namespace
