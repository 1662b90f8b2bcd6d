/*
 * Drives the game's console through fakes: a test scripts the typed bytes, calls one read or
 * write, then compares the result, the input still unread and the bytes or separate writes that
 * reached the screen. Most input tests build a fresh Session per case, so no state passes from one
 * case to the next. The parameterized suites keep typed bytes and expected outcome in one struct,
 * which a single test body checks. Expected text is given as raw bytes, because the console can
 * write in code page 850, Latin-1 or UTF-8 and the same letter differs in each.
 */
#include "GameDouble.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using console::Encoding;
using console::NumberRead;

namespace {

// Turns the name in a case into the suffix of its test. GoogleTest accepts only letters, digits
// and underscores there and wants each name once per suite, so new cases must keep to that.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Stored before each read and expected back after a failed one. No case types this number, so a
// read that fails but still writes, say a 0, shows up.
constexpr std::int32_t untouched = -777;

struct NumberCase {
    std::string typed;
    NumberRead status;
    std::int32_t number; // `untouched` where a failed read must leave the old value
    // What the next read would find. It pins down how far a read goes, which the result alone
    // cannot show.
    std::string pending;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of the struct.
// PrintToString escapes control characters, which keeps input such as tabs and line ends visible
// in a failure message.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << testing::PrintToString(c.typed); }

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, TakesSignAndLongestDigitRunAndLeavesTheRest) {
    const NumberCase& c = GetParam();
    Session session{c.typed};
    std::int32_t number = untouched;
    EXPECT_EQ(session.console.readNumber(number), c.status);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(session.pendingInput(), c.pending);
}

// Far beyond any built-in integer type, so the digit run has to be consumed to its end even after
// the value has overflowed: only the "x" behind it may stay.
const std::string hundredDigits(100, '9');

// A failed read still consumes what it had accepted: "- 3" loses its sign and leaves " 3", "+-3"
// leaves "-3", and "2147483648 1" loses the whole run. A first character that is neither sign nor
// digit stays, so "abc 1" is left whole. Input of white space alone counts as ended, not as a bad
// number. The literal with \x81 is split because a hex escape swallows every hex digit after it,
// here the "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    testing::Values(
        NumberCase{"42\n", NumberRead::ok, 42, "\n"},
        NumberCase{" \t\r\v\f\n7 8", NumberRead::ok, 7, " 8"},
        NumberCase{"12", NumberRead::ok, 12, ""}, NumberCase{"2abc\n", NumberRead::ok, 2, "abc\n"},
        NumberCase{"007", NumberRead::ok, 7, ""}, NumberCase{"-0", NumberRead::ok, 0, ""},
        NumberCase{"+5", NumberRead::ok, 5, ""}, NumberCase{"-12-3", NumberRead::ok, -12, "-3"},
        NumberCase{"2147483647", NumberRead::ok, 2147483647, ""},
        NumberCase{"-2147483648", NumberRead::ok, INT32_MIN, ""},
        NumberCase{"2147483648 1", NumberRead::notANumber, untouched, " 1"},
        NumberCase{"-2147483649", NumberRead::notANumber, untouched, ""},
        NumberCase{hundredDigits + "x", NumberRead::notANumber, untouched, "x"},
        NumberCase{"-", NumberRead::notANumber, untouched, ""},
        NumberCase{"- 3", NumberRead::notANumber, untouched, " 3"},
        NumberCase{"+-3", NumberRead::notANumber, untouched, "-3"},
        NumberCase{"abc 1\n", NumberRead::notANumber, untouched, "abc 1\n"},
        NumberCase{"\x81"
                   "1",
                   NumberRead::notANumber, untouched,
                   "\x81"
                   "1"},
        NumberCase{"", NumberRead::endOfInput, untouched, ""},
        NumberCase{" \n\n\t", NumberRead::endOfInput, untouched, ""}));

struct KeyCase {
    std::string typed;
    // Empty when the input ends before a character other than white space arrives.
    std::optional<char> key;
    std::string pending;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << testing::PrintToString(c.typed); }

class ReadKey : public testing::TestWithParam<KeyCase> {};

TEST_P(ReadKey, SkipsWhiteSpaceThenTakesOneCharacter) {
    const KeyCase& c = GetParam();
    Session session{c.typed};
    EXPECT_EQ(session.console.readKey(), c.key);
    EXPECT_EQ(session.pendingInput(), c.pending);
}

// Only one character goes, so "info" gives 'i' and leaves "nfo" for the next read. The byte \x81
// is negative where char is signed and must still come back as a key, not as the end of the input.
INSTANTIATE_TEST_SUITE_P(Cases, ReadKey,
                         testing::Values(KeyCase{"e\n", 'e', "\n"}, KeyCase{"\n\n e\n", 'e', "\n"},
                                         KeyCase{"info\n", 'i', "nfo\n"},
                                         KeyCase{"\x81", '\x81', ""}, KeyCase{"", std::nullopt, ""},
                                         KeyCase{"\n \n", std::nullopt, ""}));

struct WordCase {
    const char* name;
    std::string typed;
    Encoding encoding;
    // No value means that no word came before the input ended. That differs from an empty word,
    // which a cut can produce when the first letter is wider than the field.
    std::optional<std::string> word;
    std::string pending;
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << c.name; }

class ReadWord : public testing::TestWithParam<WordCase> {};

// Counted in bytes, not letters: on a UTF-8 console an umlaut uses two of the 31.
constexpr std::size_t fieldWidth = 31;

TEST_P(ReadWord, TakesOneWordAndCutsItToTheField) {
    const WordCase& c = GetParam();
    Session session{c.typed, c.encoding};
    EXPECT_EQ(session.console.readWord(fieldWidth), c.word);
    EXPECT_EQ(session.pendingInput(), c.pending);
}

// Nine bytes longer than the field. The surplus must be consumed with the word, or the next read
// would take it for an answer.
const std::string longWord = std::string(40, 'a');
// 30 ASCII letters, then ü in UTF-8: the 31-byte cut would fall inside the ü.
const std::string utf8Boundary = std::string(30, 'a') + "\xC3\xBC" + "b";

// The same bytes are cut differently by encoding. The 30 letters and \xC3 fill the 31 bytes, which
// code page 850 keeps as they are, while UTF-8 drops the \xC3 because its second byte no longer
// fits. A carriage return ends a word like other white space and stays unread.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWord,
    testing::Values(WordCase{"OneWord", "Anna\n", Encoding::cp850, "Anna", "\n"},
                    WordCase{"WhiteSpaceBeforeItAndTheRestAfter", " \t\nAnna Berg\n",
                             Encoding::cp850, "Anna", " Berg\n"},
                    WordCase{"WordAtTheEndOfTheInput", "tart", Encoding::cp850, "tart", ""},
                    WordCase{"Cp850LetterAndCarriageReturn", "J\x81rgen\r\n", Encoding::cp850,
                             "J\x81rgen", "\r\n"},
                    WordCase{"LongWordCutToTheField", longWord + " 2", Encoding::cp850,
                             std::string(fieldWidth, 'a'), " 2"},
                    WordCase{"Cp850CutBetweenAnyTwoBytes", utf8Boundary + "\n", Encoding::cp850,
                             utf8Boundary.substr(0, fieldWidth), "\n"},
                    WordCase{"Utf8CutBeforeALetterItWouldSplit", utf8Boundary + "\n",
                             Encoding::utf8, std::string(30, 'a'), "\n"},
                    WordCase{"NoInput", "", Encoding::cp850, std::nullopt, ""},
                    WordCase{"OnlyWhiteSpace", "  \n", Encoding::cp850, std::nullopt, ""}),
    caseName<WordCase>);

// A name longer than its field on a UTF-8 console: the cut steps back only over a letter it
// would split, never over bytes that belong to no letter. Text before the letter, so that the
// letter starts 1, 2 or 3 bytes before the cut. A letter placed there spans the cut only with
// its true length: one byte less and it would seem to end right at the cut and be kept split.
const std::string a28(28, 'a');
// Leaves two bytes of the field: a two-byte letter ends exactly at 31 and is kept, a three-byte
// one would need 32 and goes whole.
const std::string a29(29, 'a');
// Leaves one byte of the field, so any letter of two or more bytes crosses the cut.
const std::string a30(30, 'a');

// Expects only the line end to be left, so each case also checks that the bytes cut off were
// consumed and not kept for the next read.
WordCase cutOnUtf8(const char* name, const std::string& typed, const std::string& kept) {
    return WordCase{name, typed + "\n", Encoding::utf8, kept, "\n"};
}

// A continuation byte right after the cut does not prove that a letter was split. In 28 letters
// plus E2 82 AC 80 the three-byte letter ends at byte 31, so it stays and only the stray 80 goes.
// Bytes that start no letter are cut at the plain width: 28 letters plus F5 80 80 80 keep F5 80
// 80, which makes 31. The "b" after \xA4 is a separate string because it is a hex digit and would
// join the escape.
INSTANTIATE_TEST_SUITE_P(
    NameCutOnUtf8, ReadWord,
    testing::Values(
        cutOnUtf8("TwoByteLetterFitsExactly", a29 + "\xC3\xA4" + "b", a29 + "\xC3\xA4"),
        cutOnUtf8("TwoByteLetterLedByC2AcrossTheCut", a30 + "\xC2\xA9", a30),
        cutOnUtf8("TwoByteLetterLedByDFAcrossTheCut", a30 + "\xDF\xBF", a30),
        cutOnUtf8("ThreeByteLetterAcrossTheCut", a29 + "\xE2\x82\xAC", a29),
        cutOnUtf8("ThreeByteLetterLedByE0AcrossTheCut", a29 + "\xE0\xA4\x85", a29),
        cutOnUtf8("ThreeByteLetterLedByEFAcrossTheCut", a29 + "\xEF\xBF\xBD", a29),
        cutOnUtf8("FourByteLetterAcrossTheCut", a29 + "\xF0\x9F\x98\x80", a29),
        cutOnUtf8("FourByteLetterStartingThreeBytesBeforeTheCut", a28 + "\xF0\x9F\x98\x80", a28),
        cutOnUtf8("FourByteLetterLedByF4AcrossTheCut", a28 + "\xF4\x8F\xBF\xBF", a28),
        cutOnUtf8("WholeThreeByteLetterThenAStrayContinuationByte", a28 + "\xE2\x82\xAC\x80",
                  a28 + "\xE2\x82\xAC"),
        cutOnUtf8("WholeLetterThenAStrayContinuationByte", a29 + "\xC3\xA4\x80", a29 + "\xC3\xA4"),
        cutOnUtf8("OverlongLeadC1StartsNoLetter", a30 + "\xC1\x80", a30 + "\xC1"),
        cutOnUtf8("InvalidLeadF5StartsNoLetter", a28 + "\xF5\x80\x80\x80", a28 + "\xF5\x80\x80"),
        cutOnUtf8("InvalidLeadFFStartsNoLetter", a30 + "\xFF\x80", a30 + "\xFF"),
        cutOnUtf8("StrayContinuationBytesOnly", std::string(40, '\x80'),
                  std::string(fieldWidth, '\x80')),
        cutOnUtf8("StrayContinuationBytesAfterText", a29 + "b\x80\x80\x80\x80", a29 + "b\x80"),
        cutOnUtf8("LeadBytesOnly", std::string(40, '\xC3'), std::string(fieldWidth, '\xC3'))),
    caseName<WordCase>);

// The field of the game is wide, but the cut steps back over a letter at any width, down to a
// letter that starts the word.
TEST(ReadWord, ALetterAtTheStartOfANarrowUtf8FieldGoesWhole) {
    Session session{"\xC3\xA4x\n", Encoding::utf8};
    // The letter needs two bytes and the field has one, so the cut steps back to zero. The result
    // is an empty word, not a missing one, and the "x" is consumed along with it.
    EXPECT_EQ(session.console.readWord(1), "");
    EXPECT_EQ(session.pendingInput(), "\n");
}

TEST(ConsoleInput, AnswersTypedAheadOnOneLineAreReadInOrder) {
    Session session{"1 2\n"};
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Leaves " 2\n", and the second read skips the blank. ASSERT ends the test here on failure,
    // since the second answer means nothing without the first.
    ASSERT_EQ(session.console.readNumber(first), NumberRead::ok);
    ASSERT_EQ(session.console.readNumber(second), NumberRead::ok);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(session.pendingInput(), "\n");
}

TEST(ConsoleInput, APauseTakesNothingFromTheInputStream) {
    Session session{"Anna\n3\n"};
    ASSERT_EQ(session.console.readWord(31), "Anna");
    // The line end after "Anna" is still unread at this point. If the pause took its key from the
    // input stream, it would use up typed text; instead the key source counts it and the 3 is
    // still there to read.
    session.console.pause("Weiter!");
    std::int32_t answer = 0;
    ASSERT_EQ(session.console.readNumber(answer), NumberRead::ok);
    EXPECT_EQ(answer, 3);
    EXPECT_EQ(session.keys.pauses, 1);
}

// The key of a pause waits under everything written before it, an unfinished line too.
class KeysWatchingTheScreen final : public console::KeySource {
public:
    // Keeps a reference, so the screen has to outlive this object; the test below declares it
    // first for that reason.
    explicit KeysWatchingTheScreen(const RecordingSink& screen) : screen_{screen} {}
    void waitForKey(std::string_view /*promptLine*/, console::AfterPause /*after*/) override {
        // Copies the whole screen at the moment of the wait. Checking after the pause could not
        // tell whether the text was shown before or after the key.
        shownAtKey.push_back(screen_.all);
    }
    std::vector<std::string> shownAtKey;

private:
    const RecordingSink& screen_;
};

TEST(ConsoleInput, APauseShowsTheOpenLineBeforeItWaits) {
    TypedText input{"\n"};
    RecordingSink screen;
    KeysWatchingTheScreen keys{screen};
    // Put together by hand instead of through Session, because the test needs its own key source.
    console::Console console{input, screen, keys, Encoding::cp850};
    console.text("Weiter? ");
    console.pause("Taste!");
    console.text("Ende: ");
    // Takes the single "\n" of the input before it waits for the key. With empty input it would
    // return false without a wait, and the second snapshot would be missing.
    EXPECT_TRUE(console.finalWait("Schluss."));
    // Each snapshot holds everything shown so far, so the second begins with the first. Both
    // prompts continue the open line and then end it.
    EXPECT_EQ(keys.shownAtKey,
              (std::vector<std::string>{"Weiter? Taste!\n", "Weiter? Taste!\nEnde: Schluss.\n"}));
}

TEST(ConsoleInput, SkipRestOfLineDropsUpToAndWithTheLineEnd) {
    Session session{"abc 7\n8\n"};
    EXPECT_TRUE(session.console.skipRestOfLine());
    EXPECT_EQ(session.pendingInput(), "8\n");

    // Without a line end there is nothing to stop at but the end of the input, and the result
    // tells the caller so.
    Session unfinished{"abc"};
    EXPECT_FALSE(unfinished.console.skipRestOfLine());
}

TEST(ConsoleInput, FinalWaitTakesOneCharacterThenPauses) {
    Session session{"\n\n"};
    EXPECT_TRUE(session.console.finalWait("Ende."));
    EXPECT_EQ(session.keys.pauses, 1);
    // Two line ends were typed and one is taken, so a single character is enough, whatever else
    // waits behind it.
    EXPECT_EQ(session.pendingInput(), "\n");

    Session ended{""};
    EXPECT_FALSE(ended.console.finalWait("Ende."));
    // Once the input has ended there is no wait for a key either, so a game fed from a finished
    // file or pipe does not hang here.
    EXPECT_EQ(ended.keys.pauses, 0);
}

// The final wait reads the input stream like any read, so its line is on screen first, also when
// the input turns out to have ended.
TEST(ConsoleInput, FinalWaitShowsItsLineBeforeItReads) {
    // Declaring the variable as std::string converts each literal, which is what makes empty()
    // available below.
    for (const std::string typed : {"\n", ""}) {
        Session session{typed};
        session.console.text("Ende: ");
        EXPECT_EQ(session.console.finalWait("Schluss."), !typed.empty());
        EXPECT_EQ(session.screen.all, "Ende: Schluss.\n") << testing::PrintToString(typed);
    }
}

struct PauseCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases must not capture anything.
    void (*pauseAt)(console::Console& console);
    console::AfterPause after;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PauseWithItsLine : public testing::TestWithParam<PauseCase> {};

// The key source gets the line the pause follows as the player saw it, in the console's
// encoding, and whether the game ends after the key.
TEST_P(PauseWithItsLine, WritesTheLineAndHandsItOnWithWhatComesAfter) {
    const PauseCase& c = GetParam();
    // The line end is there for the FinalWait case, which reads one character and would not reach
    // its key without it.
    Session session{"\n", Encoding::cp850};
    session.console.line("Vorher.");
    // Marks where the prompt starts, behind "Vorher." and its line end, so that the comparison
    // covers the prompt alone.
    const std::size_t before = session.screen.all.size();
    c.pauseAt(session.console);
    // Must stop the test on failure, because the lines below index the first recorded pause.
    ASSERT_EQ(session.keys.pauses, 1);
    EXPECT_EQ(session.keys.promptLines[0], session.screen.all.substr(before));
    // The single byte \x81 is the ü in code page 850, so the key source gets the converted text
    // and not the UTF-8 of the source. The literal is split because the "c" would otherwise belong
    // to the escape.
    EXPECT_TRUE(session.keys.promptLines[0].ends_with("\x81"
                                                      "cke weiter!\n"))
        << testing::PrintToString(session.keys.promptLines[0]);
    EXPECT_EQ(session.keys.afterPauses[0], c.after);
}

// The final wait has to report the end of the game just as the pause before the end does; only the
// plain pause lets the story go on.
INSTANTIATE_TEST_SUITE_P(
    Pauses, PauseWithItsLine,
    testing::Values(
        PauseCase{"StoryGoesOn", [](console::Console& console) { console.pause("Drücke weiter!"); },
                  console::AfterPause::storyGoesOn},
        PauseCase{"BeforeTheEnd",
                  [](console::Console& console) { console.pauseBeforeTheEnd("Drücke weiter!"); },
                  console::AfterPause::gameEnds},
        PauseCase{"FinalWait",
                  [](console::Console& console) { console.finalWait("Drücke weiter!"); },
                  console::AfterPause::gameEnds}),
    [](const testing::TestParamInfo<PauseCase>& tested) { return std::string{tested.param.name}; });

TEST(ConsoleOutput, WritesFixedTextsInCodePage850) {
    // No encoding is given, and the bytes expected below show that the session then writes code
    // page 850.
    Session session{""};
    session.console.line("Drücke ENTER, um fortzufahren!");
    session.console.line("äöüÄÖÜß");
    EXPECT_EQ(session.screen.all, "Dr\x81"
                                  "cke ENTER, um fortzufahren!\n"
                                  "\x84\x94\x81\x8E\x99\x9A\xE1\n");
}

TEST(ConsoleOutput, WritesFixedTextsInUtf8ButTheNameAsTyped) {
    Session session{"", Encoding::utf8};
    session.console.text("Grüß dich, ");
    // A name goes out byte for byte, because it came from the same console and is already in its
    // encoding. Converting it like a fixed text would garble it: here \x81 stays although it is
    // not valid UTF-8.
    session.console.name("J\x81rgen");
    session.console.text("!");
    session.console.endLine();
    EXPECT_EQ(session.screen.all, "Gr\xC3\xBC\xC3\x9F dich, J\x81rgen!\n");
}

TEST(ConsoleOutput, WritesFixedTextsInLatin1ButTheNameAsTyped) {
    Session session{"", Encoding::latin1};
    session.console.text("äöüÄÖÜß, ");
    // In Latin-1 the ü is \xFC, and it passes through as typed while the text before it is
    // converted.
    session.console.name("J\xFCrgen");
    session.console.endLine();
    EXPECT_EQ(session.screen.all, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF, J\xFCrgen\n");
}

TEST(ConsoleOutput, JoinsPiecesAndNumbersOnOneLine) {
    Session session{""};
    session.console.text("Willkommen, ");
    session.console.name("Anna");
    session.console.text("! ");
    session.console.number(0);
    session.console.text(" ");
    session.console.number(-25);
    session.console.text(" ");
    // The smallest value has no positive counterpart in 32 bits, so it cannot be written by
    // negating it and putting a minus in front.
    session.console.number(INT32_MIN);
    session.console.endLine();
    EXPECT_EQ(session.screen.all, "Willkommen, Anna! 0 -25 -2147483648\n");
}

TEST(ConsoleOutput, ABlockLeavesTwoEmptyLinesAShortBlockOne) {
    Session session{""};
    session.console.text("a");
    session.console.endBlock();
    session.console.text("b");
    session.console.endShortBlock();
    session.console.block({"c", "d"});
    session.console.shortBlock({"e"});
    session.console.line("f");
    session.console.blockGap();
    // Ending a block closes the open line and adds two empty ones, so "a" is followed by three
    // line ends; a short block gives "b" two. After line("f") the line is already closed, so
    // blockGap adds just the two empty lines.
    EXPECT_EQ(session.screen.all, "a\n\n\nb\n\nc\nd\n\n\ne\n\nf\n\n\n");
}

TEST(ConsoleOutput, EveryLineEndReachesTheScreenAtOnceAndAReadShowsTheOpenLine) {
    Session session{"1\n"};
    session.console.line("eins");
    session.console.endLine();
    session.console.text("offen: ");
    // The list holds one entry per write, so it shows what the joined text cannot: each finished
    // line went out by itself, and "offen: " is still held back.
    EXPECT_EQ(session.screen.writes, (std::vector<std::string>{"eins\n", "\n"}));
    std::int32_t answer = 0;
    // Called for its effect on the screen: the player has to see the open line before typing an
    // answer to it.
    session.console.readNumber(answer);
    EXPECT_EQ(session.screen.writes, (std::vector<std::string>{"eins\n", "\n", "offen: "}));
}

// A question is held until it is complete and then reaches a screen without pages as its lines,
// one write each as any other line, an open line at its end included; its options are known by
// their answers and lines.
TEST(ConsoleOutput, AQuestionReachesTheScreenWholeAndLineByLine) {
    Session session{""};
    session.console.line("vorher");
    session.console.beginQuestion();
    session.console.line("Frage?");
    session.console.option(1);
    session.console.line("Ja.");
    session.console.option(2);
    session.console.text("Nein");
    session.console.line(".");
    // Two options are complete by now, yet nothing after "vorher" has been written, because the
    // question is still open.
    EXPECT_EQ(session.screen.writes, (std::vector<std::string>{"vorher\n"}));
    session.console.text("offen");
    session.console.endQuestion();
    EXPECT_EQ(session.screen.writes, (std::vector<std::string>{"vorher\n", "Frage?\n", "1. Ja.\n",
                                                               "2. Nein.\n", "offen"}));
    using Offered = std::vector<std::pair<std::string, std::string>>;
    // One question with two options, each a pair of the answer to type and its full line without
    // the line end. The option line gathers all pieces up to its end, so "Nein" and "." become "2.
    // Nein."; the question's own line and the open text after the options are not among them.
    EXPECT_EQ(session.screen.questions,
              (std::vector<Offered>{{{"1", "1. Ja."}, {"2", "2. Nein."}}}));
}

struct ShowableCase {
    const char* name;
    std::string text;
    bool showable;
};

void PrintTo(const ShowableCase& c, std::ostream* out) { *out << c.name; }

class CompileTimeCheck : public testing::TestWithParam<ShowableCase> {};

// The texts are strings made at run time, so the check runs as ordinary code here; the fixed
// texts themselves are checked when compiled.
TEST_P(CompileTimeCheck, PassesOnlyWhatTheConsoleCanShow) {
    EXPECT_EQ(console::isShowable(GetParam().text), GetParam().showable);
}

// Also proves that the check can run at compile time; if it stopped being usable in constant
// expressions, the build would fail here.
static_assert(console::isShowable("Drücke ENTER, um fortzufahren! 'äöüÄÖÜß'\n"));
// The é shares its lead byte \xC3 with the German letters, so the check has to look at the second
// byte too.
static_assert(!console::isShowable("caf\xC3\xA9"));

// A text may end in the middle of a longer string: what follows its end is no part of it.
TEST(CompileTimeCheckOfAView, ALeadByteAtTheEndIsNoLetterWhateverFollowsInMemory) {
    // The view ends after \xC3, while the \xA4 that would complete an ä lies right behind it in
    // memory. A check that read past the view's size would find a whole letter and pass it.
    const std::string_view letterCutOff = std::string_view{"a\xC3\xA4"}.substr(0, 2);
    EXPECT_FALSE(console::isShowable(letterCutOff));
}

// The line end is the one control character let through; the other limits are the blank and the
// tilde, with \x1F just below and \x7F just above. A German letter counts only as its exact byte
// pair: \xC2\xA4 has the right second byte but the wrong lead, and in \xC3\xA4\xA4 the third byte
// stands alone after a complete ä. Lone \x81 fails although it is the ü of code page 850, since
// fixed texts are given in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompileTimeCheck,
    testing::Values(ShowableCase{"GermanTextWithItsLetters",
                                 "Drücke ENTER, um fortzufahren! 'äöüÄÖÜß'\n", true},
                    ShowableCase{"Empty", "", true}, ShowableCase{"Blank", " ", true},
                    ShowableCase{"Tilde", "~", true}, ShowableCase{"LineEnd", "\n", true},
                    ShowableCase{"UnitSeparator", "\x1F", false},
                    ShowableCase{"Delete", "\x7F", false}, ShowableCase{"Tab", "tab\there", false},
                    ShowableCase{"CarriageReturn", "a\r", false},
                    ShowableCase{"TypographicQuote",
                                 "\xE2\x80\x9E"
                                 "Anf\xC3\xBChrung",
                                 false},
                    ShowableCase{"AccentedLetter", "caf\xC3\xA9", false},
                    ShowableCase{"LeadByteAtTheEnd", "a\xC3", false},
                    ShowableCase{"StrayContinuationByte", "\x81", false},
                    ShowableCase{"StrayByteBeforeALettersSecondByte", "\x80\xA4", false},
                    ShowableCase{"OtherLeadBeforeALettersSecondByte", "\xC2\xA4", false},
                    ShowableCase{"LetterThenItsSecondByteAgain", "\xC3\xA4\xA4", false}),
    [](const testing::TestParamInfo<ShowableCase>& param) {
        return std::string{param.param.name};
    });

} // namespace
