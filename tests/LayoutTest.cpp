// The terminal's layout of the game's lines: word wrap, pages and harmless control characters,
// against a screen in memory.

#include "console/SafeEcho.hpp"
#include "console/ScreenLayout.hpp"
#include "console/WordWrap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using console::Encoding;
using console::WindowSize;

namespace {

template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct BreakCase {
    const char* name;
    std::string rest;
    std::size_t room;
    bool rowHoldsText;
    Encoding encoding;
    std::size_t kept;
    std::size_t resumeAt;
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class BreakRow : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakRow, BreaksAtTheLastBlankThatFitsAndOnlyLongWordsWithin) {
    const BreakCase& c = GetParam();
    const console::RowBreak rowBreak =
        console::breakRow(c.rest, c.room, c.rowHoldsText, c.encoding);
    EXPECT_EQ(rowBreak.kept, c.kept);
    EXPECT_EQ(rowBreak.resumeAt, c.resumeAt);
}

// "ä" is two bytes in UTF-8 and one column.
const std::string umlauts = "\xC3\xA4\xC3\xA4\xC3\xA4 \xC3\xA4\xC3\xA4";

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakRow,
    testing::Values(
        BreakCase{"FitsWhole", "ab cd", 5, false, Encoding::cp850, 5, 5},
        BreakCase{"FitsWholeWithRoomToSpare", "ab", 80, false, Encoding::cp850, 2, 2},
        BreakCase{"LastBlankThatFits", "ab cd ef", 6, false, Encoding::cp850, 5, 6},
        BreakCase{"BlankRightAtTheEdge", "abcde fgh", 5, false, Encoding::cp850, 5, 6},
        BreakCase{"OneColumnShort", "abcde fgh", 4, false, Encoding::cp850, 4, 4},
        BreakCase{"RunOfBlanksIsDropped", "ab   cd", 4, false, Encoding::cp850, 2, 5},
        BreakCase{"LeadingBlanksAreNoBreakOnAnEmptyRow", "  abcdef", 4, false, Encoding::cp850, 4,
                  4},
        BreakCase{"LongWordBrokenHard", "abcdefgh ij", 5, false, Encoding::cp850, 5, 5},
        BreakCase{"OneLetterWordKeepsItsRow", "a bcdefgh", 5, false, Encoding::cp850, 1, 2},
        BreakCase{"OneColumnTakesOneLetter", "ab", 1, false, Encoding::cp850, 1, 1},
        BreakCase{"WordMovesOffAStartedRow", "abcdef", 3, true, Encoding::cp850, 0, 0},
        BreakCase{"BlankAtOnceOnAStartedRow", " abcdef", 3, true, Encoding::cp850, 0, 1},
        BreakCase{"Utf8LettersCountOneColumn", umlauts, 6, false, Encoding::utf8, 11, 11},
        BreakCase{"Utf8BreakAtBlank", umlauts, 5, false, Encoding::utf8, 6, 7},
        BreakCase{"Utf8HardBreakKeepsLettersWhole", umlauts, 2, false, Encoding::utf8, 4, 4},
        BreakCase{"CodePageBytesAreColumns", "\x84\x84\x84 \x84\x84", 5, false, Encoding::cp850, 3,
                  4}),
    caseName<BreakCase>);

TEST(ColumnsOf, CountsCharactersNotBytes) {
    EXPECT_EQ(console::columnsOf("Gr\xC3\xBC\xC3\x9F", Encoding::utf8), 4U);
    EXPECT_EQ(console::columnsOf("Gr\xC3\xBC\xC3\x9F", Encoding::latin1), 6U);
    EXPECT_EQ(console::columnsOf("\xF0\x9F\x90\xBA", Encoding::utf8), 1U);
}

struct EchoCase {
    const char* name;
    std::string typed;
    Encoding encoding;
    std::string shown;
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.name; }

class HarmlessControls : public testing::TestWithParam<EchoCase> {};

TEST_P(HarmlessControls, ShowsEveryControlCharacterButTheLineEndAsAQuestionMark) {
    const EchoCase& c = GetParam();
    EXPECT_EQ(console::withHarmlessControls(c.typed, c.encoding), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HarmlessControls,
    testing::Values(EchoCase{"EscapeSequence", "\x1b[7mRot\n", Encoding::utf8, "?[7mRot\n"},
                    EchoCase{"BellTabDelete",
                             "a\x07"
                             "b\tc\x7f",
                             Encoding::cp850, "a?b?c?"},
                    EchoCase{"PrintableAsciiStays", " ~", Encoding::cp850, " ~"},
                    EchoCase{"LastC0Control",
                             "a\x1f"
                             "b",
                             Encoding::cp850, "a?b"},
                    EchoCase{"Utf8C1Control",
                             "a\xC2\x9B"
                             "1m",
                             Encoding::utf8, "a?1m"},
                    // At the very start and the very end of the name, the first and the last.
                    EchoCase{"Utf8C1ControlsAtTheEnds",
                             "\xC2\x80"
                             "a\xC2\x9F",
                             Encoding::utf8, "?a?"},
                    // Delete is one byte; the stray lead byte before it stays as it came.
                    EchoCase{"Utf8DeleteAfterALeadByte", "\xC2\x7F", Encoding::utf8, "\xC2?"},
                    EchoCase{"Utf8LeadByteAtTheEnd", "a\xC2", Encoding::utf8, "a\xC2"},
                    EchoCase{"Utf8LettersStay", "\xC3\xA4\xC2\xA0\xE2\x82\xAC", Encoding::utf8,
                             "\xC3\xA4\xC2\xA0\xE2\x82\xAC"},
                    EchoCase{"Latin1C1Control",
                             "a\x9B"
                             "\xE4",
                             Encoding::latin1, "a?\xE4"},
                    EchoCase{"Latin1C1Bounds", "\x7F\x80\x9F\xA0", Encoding::latin1, "???\xA0"},
                    // In code page 850 the bytes 0x80 to 0x9F are letters: ü is 0x81.
                    EchoCase{"CodePageLettersStay", "\x81\x9A\x9B", Encoding::cp850,
                             "\x81\x9A\x9B"}),
    caseName<EchoCase>);

// A terminal in memory: every write, the window's size, and the key presses at page prompts.
class FakeScreen final : public console::Screen {
public:
    void write(std::string_view bytes) override { shown.append(bytes); }
    WindowSize size() override { return window; }
    bool mayStopForPage() override { return !typedAhead; }
    void waitForKey(const console::KeyPrompt& prompt) override {
        ++keysPressed;
        shownAtKey.push_back(shown);
        shownAgainAtKey.emplace_back(prompt.shownAgain);
        erasedAtEndAtKey.emplace_back(prompt.erasedAtEnd);
        if (windowAtKey.columns != 0) {
            window = windowAtKey;
        }
    }

    WindowSize window{};
    WindowSize windowAtKey{}; // the player resizes the window at the page prompt
    std::vector<std::string> shownAgainAtKey;
    std::vector<std::string> erasedAtEndAtKey;
    bool typedAhead = false;
    std::string shown;
    int keysPressed = 0;
    std::vector<std::string> shownAtKey;
};

const std::string prompt = std::string{console::ScreenLayout::pagePrompt} + "\r";
const std::string promptErased = std::string(console::ScreenLayout::pagePrompt.size(), ' ') + "\r";

std::string numberedLines(int from, int to) {
    std::string lines;
    for (int i = from; i <= to; ++i) {
        lines += "Zeile " + std::to_string(i) + "\n";
    }
    return lines;
}

TEST(ScreenLayout, WrapsEachLineAtTheWidthOfTheMomentAndDropsTheBlankAtTheBreak) {
    FakeScreen screen;
    screen.window = {10, 0};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("eins zwei drei vier\n");
    screen.window = {5, 0};
    layout.write("eins zwei\n");
    screen.window = {0, 0};
    layout.write("eins zwei drei vier\n");
    EXPECT_EQ(screen.shown, "eins zwei\ndrei vier\neins\nzwei\neins zwei drei vier\n");
}

TEST(ScreenLayout, ARowOfTheWholeWidthNeedsNoExtraBreak) {
    FakeScreen screen;
    screen.window = {5, 0};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("abcde\nabcdefghij\n");
    EXPECT_EQ(screen.shown, "abcde\nabcde\nfghij\n");
}

TEST(ScreenLayout, AnOpenLineGoesOnWhereItStopped) {
    FakeScreen screen;
    screen.window = {10, 0};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("Name: ");
    layout.write("Annabella\n");
    EXPECT_EQ(screen.shown, "Name: \nAnnabella\n");
}

// A line written in pieces ("Willkommen, ", the name, "!"): the columns the earlier pieces took
// count for the later ones, even a single character, a full row, or a width learned meanwhile.
struct Piece {
    unsigned short width; // the window's width when the piece is written; 0: unknown
    const char* text;
};

struct PiecesCase {
    const char* name;
    std::vector<Piece> pieces;
    const char* shown;
};

void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }

class LineInPieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(LineInPieces, WrapsAsTheWholeLineWould) {
    FakeScreen screen;
    console::ScreenLayout layout{screen, Encoding::cp850};
    for (const Piece& piece : GetParam().pieces) {
        screen.window = {piece.width, 0};
        layout.write(piece.text);
    }
    EXPECT_EQ(screen.shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineInPieces,
    testing::Values(
        PiecesCase{"AFullRowThenOneCharacter", {{5, "abcde"}, {5, "f\n"}}, "abcde\nf\n"},
        // The blank is the break, as in "abcde fg" written at once.
        PiecesCase{"AFullRowThenABlank", {{5, "abcde"}, {5, " fg\n"}}, "abcde\nfg\n"},
        PiecesCase{"AFullRowThenOnlyBlanks", {{5, "abcde"}, {5, " \n"}}, "abcde\n"},
        PiecesCase{"OneCharacterThenAWordOfTheWholeRow", {{5, "a"}, {5, " bcde\n"}}, "a\nbcde\n"},
        PiecesCase{"AWordOneShortOfTheRowThenAnother", {{5, "abcd"}, {5, " e\n"}}, "abcd\ne\n"},
        PiecesCase{
            "AWidthLearnedAfterTheFirstPiece", {{0, "abcdef"}, {8, " ghij\n"}}, "abcdef\nghij\n"},
        PiecesCase{
            "AWindowNarrowedAfterAFullRow", {{8, "abcdefgh"}, {5, " ij\n"}}, "abcdefgh\nij\n"},
        PiecesCase{"TwoPiecesThatFitTogether", {{5, "ab"}, {5, "cd\n"}}, "abcd\n"},
        PiecesCase{"AWidthLearnedAtTheLastOfThreePieces",
                   {{0, "abc"}, {0, "de"}, {8, "fg\n"}},
                   "abcdefg\n"}),
    caseName<PiecesCase>);

TEST(ScreenLayout, ANameIsMadeHarmlessAndMeasuredAsShown) {
    FakeScreen screen;
    screen.window = {16, 0}; // the first line is 16 columns, but 17 bytes
    console::ScreenLayout layout{screen, Encoding::utf8};
    layout.write("Hallo, \x1b[7mRot\xC3\xBC!\n");
    EXPECT_EQ(screen.shown, "Hallo, ?[7mRot\xC3\xBC!\n");
    screen.shown.clear();
    layout.write("Hallo, \x1b[7mRot\xC3\xBC\xC3\xBC!\n");
    EXPECT_EQ(screen.shown, "Hallo,\n?[7mRot\xC3\xBC\xC3\xBC!\n");
}

// A page stops one row short of pushing its first line off, with the prompt on the free last row
// and the cursor at its start; after the key the prompt is erased and the next page starts on its
// row. A page stops only before a row with text: blank rows at the foot of a full page wait for
// that text, and open the next page as far as they leave it its row there.
struct PageCase {
    const char* name;
    WindowSize window;
    std::string written;
    std::string shown; // '|' where a page stops
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class PageStops : public testing::TestWithParam<PageCase> {};

TEST_P(PageStops, WaitForTheKeyWithThePromptShownAndEraseItAfter) {
    const PageCase& c = GetParam();
    FakeScreen screen;
    screen.window = c.window;
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write(c.written);

    std::string shown;
    std::vector<std::string> shownAtKey;
    for (const char byte : c.shown) {
        if (byte == '|') {
            shown += prompt;
            shownAtKey.push_back(shown);
            shown += promptErased;
        } else {
            shown.push_back(byte);
        }
    }
    EXPECT_EQ(screen.shown, shown);
    EXPECT_EQ(screen.shownAtKey, shownAtKey);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageStops,
    testing::Values(
        PageCase{"OneRowShortOfPushingTheFirstLineOff",
                 {40, 5},
                 numberedLines(1, 9),
                 numberedLines(1, 4) + "|" + numberedLines(5, 8) + "|" + numberedLines(9, 9)},
        PageCase{"OnTwoRowsAfterEveryRow",
                 {40, 2},
                 numberedLines(1, 3),
                 numberedLines(1, 1) + "|" + numberedLines(2, 2) + "|" + numberedLines(3, 3)},
        // The rows are counted even where the width is not known and the terminal wraps.
        PageCase{"OnAWindowOfUnknownWidth",
                 {0, 5},
                 numberedLines(1, 5),
                 numberedLines(1, 4) + "|" + numberedLines(5, 5)},
        PageCase{"BeforeTheTextAfterAHeldBlankRow",
                 {40, 3},
                 "eins\nzwei\n\ndrei\n",
                 "eins\nzwei\n|\ndrei\n"},
        PageCase{"WithTheHeldBlankRowsThatLeaveTheTextItsRow",
                 {40, 3},
                 "a\nb\n\n\n\nc\n",
                 "a\nb\n|\nc\n"},
        PageCase{"AfterTheBlankRowsThatStillFit", {40, 4}, "a\nb\n\nc\n", "a\nb\n\n|c\n"}),
    caseName<PageCase>);

// Blank rows held at the foot of a page belong there: once a row is written after them (the player
// typed ahead, so the page did not stop), they no longer open the next page.
TEST(ScreenLayout, HeldBlankRowsNeverFollowARowWrittenAfterThem) {
    FakeScreen screen;
    screen.window = {40, 3};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("a\nb\n\n");
    screen.typedAhead = true;
    layout.write("\n");
    screen.typedAhead = false;
    layout.write("c\n");
    EXPECT_EQ(screen.shown, "a\nb\n\n" + prompt + promptErased + "c\n");
}

// A question reaches the layout whole: the line that leads to it, its options and the gap after
// them. It starts a page where it does not fit below the text but fits on a page; where the whole
// is taller, its options start one; only options taller than a page are split.
struct QuestionCase {
    const char* name;
    WindowSize window;
    std::string before;
    std::string lead;
    std::vector<std::string> options;
    std::string shown; // '|' where a page stops
    bool typedAhead = false;
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

class QuestionOnThePage : public testing::TestWithParam<QuestionCase> {};

TEST_P(QuestionOnThePage, StopsThePageBeforeItRatherThanInsideIt) {
    const QuestionCase& c = GetParam();
    FakeScreen screen;
    screen.window = c.window;
    screen.typedAhead = c.typedAhead;
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write(c.before);

    std::string bytes = c.lead;
    std::vector<console::OptionLine> options;
    for (std::size_t i = 0; i < c.options.size(); ++i) {
        options.push_back(
            {std::to_string(i + 1), bytes.size(), bytes.size() + c.options[i].size()});
        bytes += c.options[i] + "\n";
    }
    bytes += "\n\n";
    layout.writeQuestion({bytes, options});

    const std::string_view pagePrompt = console::ScreenLayout::pagePromptFor(c.window.columns);
    const std::string stop =
        std::string{pagePrompt} + "\r" + std::string(pagePrompt.size(), ' ') + "\r";
    std::string shown;
    for (const char byte : c.shown) {
        shown += byte == '|' ? stop : std::string(1, byte);
    }
    EXPECT_EQ(screen.shown, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionOnThePage,
    testing::Values(
        // The gap after the options fills no row of a full page: the answer is typed there.
        QuestionCase{"FitsBelowTheText",
                     {40, 6},
                     "a\nb\n",
                     "Frage?\n",
                     {"1. Ja.", "2. Nein."},
                     "a\nb\nFrage?\n1. Ja.\n2. Nein.\n"},
        QuestionCase{"StartsAPageWhereItDoesNotFitBelow",
                     {40, 6},
                     "a\nb\nc\n",
                     "Frage?\n",
                     {"1. Ja.", "2. Nein."},
                     "a\nb\nc\n|Frage?\n1. Ja.\n2. Nein.\n\n\n"},
        QuestionCase{"CountsTheRowsItsWrappedLinesTake",
                     {10, 6},
                     "a\nb\nc\n",
                     "Frage?\n",
                     {"1. eins zwei drei"},
                     "a\nb\nc\n|Frage?\n1. eins\nzwei drei\n\n\n"},
        QuestionCase{"LeavesTheHeldBlankRowsOnlyWhereTheQuestionKeepsItsRoom",
                     {40, 6},
                     "a\nb\nc\nd\ne\n\n\n",
                     "Frage?\n",
                     {"1. Ja.", "2. Nein.", "3. Vielleicht."},
                     "a\nb\nc\nd\ne\n|\nFrage?\n1. Ja.\n2. Nein.\n3. Vielleicht.\n"},
        QuestionCase{"TallerThanAPageItsOptionsStartOne",
                     {40, 4},
                     "a\n",
                     "Frage?\n\n",
                     {"1. Ja.", "2. Nein."},
                     "a\nFrage?\n\n|1. Ja.\n2. Nein.\n\n"},
        QuestionCase{"OptionsTallerThanAPageAreSplitOnlyWhereTheyMust",
                     {40, 3},
                     "a\n",
                     "",
                     {"1. a", "2. b", "3. c"},
                     "a\n1. a\n|2. b\n3. c\n"},
        QuestionCase{"NeverStopsWhileAnswersTypedAheadWait",
                     {40, 6},
                     "a\nb\nc\n",
                     "Frage?\n",
                     {"1. Ja.", "2. Nein."},
                     "a\nb\nc\nFrage?\n1. Ja.\n2. Nein.\n\n\n",
                     true}),
    caseName<QuestionCase>);

// Where the game reads next instead of writing text, the key for a page could take an answer's
// place: blank rows under a finished question hold no page.
TEST(ScreenLayout, NoPageStopsUnderAFinishedQuestion) {
    FakeScreen question;
    question.window = {40, 3};
    console::ScreenLayout asked{question, Encoding::cp850};
    asked.write("1. Ja.\n2. Nein.\n\n\n");
    asked.playerAnswered();
    asked.write("Gut.\n");
    EXPECT_EQ(question.keysPressed, 0) << "a page stopped under a finished question";
    EXPECT_EQ(question.shown, "1. Ja.\n2. Nein.\nGut.\n");
}

// After an answer the player's Enter has moved to a new row: a prompt left open before it
// takes no room from what follows.
TEST(ScreenLayout, AnAnswerStartsTheNextTextAtTheRowsStart) {
    FakeScreen screen;
    screen.window = {10, 0};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("Name: ");
    layout.playerAnswered();
    layout.write("Annabella\n");
    EXPECT_EQ(screen.shown, "Name: Annabella\n");
}

TEST(ScreenLayout, CountsRowsAfterWrappingAndStartsAfreshAfterAnAnswer) {
    FakeScreen screen;
    screen.window = {10, 4};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("eins zwei drei vier\n"); // two rows
    layout.write("fuenf\n");
    EXPECT_EQ(screen.keysPressed, 0);
    layout.write("sechs\n");
    EXPECT_EQ(screen.keysPressed, 1);

    layout.playerAnswered();
    screen.shown.clear();
    layout.write(numberedLines(1, 3));
    EXPECT_EQ(screen.keysPressed, 1) << "three rows fit below the answer on four";
    EXPECT_EQ(screen.shown, numberedLines(1, 3));
    layout.write(numberedLines(4, 4));
    EXPECT_EQ(screen.keysPressed, 2) << "a fourth row would push the answer off";
}

TEST(ScreenLayout, NeverStopsWithInputTypedAheadWithoutAKnownHeightOrOnASingleRow) {
    FakeScreen typedAhead;
    typedAhead.window = {40, 5};
    typedAhead.typedAhead = true;
    console::ScreenLayout layout{typedAhead, Encoding::cp850};
    layout.write(numberedLines(1, 20) + "\n\n");
    EXPECT_EQ(typedAhead.keysPressed, 0);
    EXPECT_EQ(typedAhead.shown, numberedLines(1, 20) + "\n\n") << "typed ahead, no row is held";

    FakeScreen noHeight;
    noHeight.window = {40, 0};
    console::ScreenLayout unknown{noHeight, Encoding::cp850};
    unknown.write(numberedLines(1, 20));
    EXPECT_EQ(noHeight.keysPressed, 0);

    FakeScreen oneRow;
    oneRow.window = {40, 1};
    console::ScreenLayout single{oneRow, Encoding::cp850};
    single.write(numberedLines(1, 20));
    EXPECT_EQ(oneRow.keysPressed, 0);
}

struct PromptCase {
    std::size_t columns;
    std::string_view prompt;
};

// The last column stays free, and a shorter form is whole words of the prompt, never a cut.
TEST(ScreenLayout, ANarrowWindowGetsAShorterPromptThatFits) {
    const PromptCase cases[] = {{0, "-- weiter mit beliebiger Taste --"},
                                {80, "-- weiter mit beliebiger Taste --"},
                                {34, "-- weiter mit beliebiger Taste --"},
                                {33, "-- weiter --"},
                                {13, "-- weiter --"},
                                {12, "--"},
                                {3, "--"},
                                {2, ""},
                                {1, ""}};
    for (const PromptCase& c : cases) {
        EXPECT_EQ(console::ScreenLayout::pagePromptFor(c.columns), c.prompt) << c.columns;
    }

    FakeScreen screen;
    screen.window = {20, 3};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write(numberedLines(1, 3));
    ASSERT_EQ(screen.keysPressed, 1);
    EXPECT_EQ(screen.shownAgainAtKey[0], "\r-- weiter --\r");
    EXPECT_EQ(screen.erasedAtEndAtKey[0], "\r" + std::string(12, ' ') + "\r");
    EXPECT_EQ(screen.shown, numberedLines(1, 2) + "-- weiter --\r" + std::string(12, ' ') + "\r" +
                                numberedLines(3, 3));

    FakeScreen oneColumn;
    oneColumn.window = {1, 3};
    console::ScreenLayout narrowest{oneColumn, Encoding::cp850};
    narrowest.write("a\nb\nc\n");
    ASSERT_EQ(oneColumn.keysPressed, 1);
    EXPECT_EQ(oneColumn.shown, "a\nb\nc\n") << "no room for even the shortest prompt";
    EXPECT_EQ(oneColumn.shownAgainAtKey[0], "");
    EXPECT_EQ(oneColumn.erasedAtEndAtKey[0], "");
}

// Resized at the prompt, the window counts from the key on: the rest of the line is wrapped for
// the new width and the new page holds no more rows than the new height. The prompt is erased
// with blanks from its start, so a terminal that wrapped it onto more rows loses all of it.
TEST(ScreenLayout, AWindowResizedAtThePromptCountsFromTheKeyOn) {
    FakeScreen screen;
    screen.window = {40, 4};
    screen.windowAtKey = {10, 3};
    console::ScreenLayout layout{screen, Encoding::cp850};
    layout.write("eins\nzwei\nfuenf\n");
    layout.write("drei vier acht neun elf\n");
    ASSERT_EQ(screen.keysPressed, 2);
    EXPECT_EQ(screen.shownAtKey[0], "eins\nzwei\nfuenf\n" + prompt);
    EXPECT_EQ(screen.shown, "eins\nzwei\nfuenf\n" + prompt + promptErased +
                                "drei vier\nacht neun\n" + "--\r  \r" + "elf\n");
}

} // namespace
