#include "GameDouble.hpp"
#include "MemoryEdge.hpp"
#include "console/ScreenLayout.hpp"
#include "console/Terminal.hpp"
#include "front/Menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using console::Encoding;

std::size_t promptsIn(const std::string& shown) {
    std::size_t prompts = 0;
    for (auto at = shown.find(console::ScreenLayout::pagePrompt); at != std::string::npos;
         at = shown.find(console::ScreenLayout::pagePrompt, at + 1)) {
        ++prompts;
    }
    return prompts;
}

void writeFourLines(console::Console& console) { console.lines({"Eins", "Zwei", "Drei", "Vier"}); }

// On a window of five rows a page holds four rows of text and the prompt.
MemoryEdge windowOfFiveRows() {
    MemoryEdge edge;
    edge.window = {40, 5};
    return edge;
}

// Every kind of read in turn until the input ends, each answer as it was read.
std::string answersRead(console::Console& console) {
    std::string answers;
    for (;;) {
        const std::optional<char> key = console.readKey();
        const std::optional<std::string> word = console.readWord(4);
        std::int32_t number = 0;
        const console::NumberRead numberRead = console.readNumber(number);
        if (!key || !word || numberRead == console::NumberRead::endOfInput) {
            return answers;
        }
        answers.append(1, *key).append("|" + *word + "|");
        answers.append(numberRead == console::NumberRead::ok ? std::to_string(number) : "?");
        if (!console.skipRestOfLine()) {
            return answers;
        }
        answers.append("/");
    }
}

std::string answersReadFromPieces(std::deque<std::string> pieces) {
    MemoryEdge edge;
    edge.typedPieces = std::move(pieces);
    console::Terminal terminal{edge};
    return answersRead(terminal.console());
}

// The answers are the same however the platform cuts what was typed into reads: a word, a number,
// a letter or a line end split between two of them.
TEST(ConsoleAssembly, AnswersReadTheSameWhereverAReadEnds) {
    const std::string typed = "s  Anna\n-12 abc 2147483648 x\n\nx \xC3\x84rger 99\nq Ende";
    Session onePiece{typed, Encoding::utf8};
    const std::string expected = answersRead(onePiece.console);
    ASSERT_NE(expected.find("Anna|-12/"), std::string::npos) << expected;
    for (std::size_t cut = 1; cut < typed.size(); ++cut) {
        EXPECT_EQ(answersReadFromPieces({typed.substr(0, cut), typed.substr(cut)}), expected)
            << "cut after " << cut << " bytes";
    }
}

// A paste larger than a read's buffer is read a buffer at a time, and every answer in it counts.
TEST(ConsoleAssembly, APasteLargerThanTheBufferIsReadInFullPieces) {
    std::string typed;
    for (int line = 0; line < 2000; ++line) {
        typed += "k Wort " + std::to_string(line) + " rest\n";
    }
    Session onePiece{typed};
    MemoryEdge edge;
    edge.typedPieces = {typed};
    console::Terminal terminal{edge};
    EXPECT_EQ(answersRead(terminal.console()), answersRead(onePiece.console));
    ASSERT_GT(edge.readSizes.size(), 2U);
    for (const std::size_t size : edge.readSizes) {
        EXPECT_EQ(size, 8U * 1024U);
    }
}

// However the platform reads a line (a line editor, the terminal's own line discipline, the
// Windows console), the read is an answer and the next page counts from it.
TEST(ConsoleAssembly, PagesCountFromEveryLineRead) {
    MemoryEdge edge = windowOfFiveRows();
    edge.typedPieces = {"1\n"};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    console.lines({"Frage", "1. Ja"});
    std::int32_t answer = 0;
    ASSERT_EQ(console.readNumber(answer), console::NumberRead::ok);
    writeFourLines(console);
    EXPECT_EQ(promptsIn(edge.shown), 0U) << "the rows before the answer were counted too";
    console.line("Fünf");
    EXPECT_EQ(promptsIn(edge.shown), 1U);
    EXPECT_EQ(edge.keysPressed, 1);
}

TEST(ConsoleAssembly, PagesCountFromEveryPauseKey) {
    MemoryEdge edge = windowOfFiveRows();
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    console.lines({"Eins", "Zwei"});
    console.pause("Drei");
    writeFourLines(console);
    EXPECT_EQ(edge.keysPressed, 1) << "only the pause's key";
    EXPECT_EQ(promptsIn(edge.shown), 0U);
}

// A stop and continue at a page's prompt brings the prompt back with the cursor at its start,
// and a signal that ends the game there blanks it out; a pause brings its line back as the
// window showed it, and its cursor already stands on a clean row.
TEST(ConsoleAssembly, APageKeyAndAPauseKeyKnowTheirPrompts) {
    MemoryEdge edge = windowOfFiveRows();
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    writeFourLines(console);
    console.line("Fünf");
    const std::size_t beforePause = edge.shown.size();
    console.pause("Du bist tot! GAME OVER! Drücke ENTER zum verlassen!");
    ASSERT_EQ(edge.keysPressed, 2);
    const std::string prompt{console::ScreenLayout::pagePrompt};
    EXPECT_EQ(edge.shownAgainAtKey[0], "\r" + prompt + "\r");
    EXPECT_EQ(edge.erasedAtEndAtKey[0], "\r" + std::string(prompt.size(), ' ') + "\r");
    const std::string pauseLine = edge.shown.substr(beforePause);
    EXPECT_EQ(std::count(pauseLine.begin(), pauseLine.end(), '\n'), 2) << "not wrapped";
    EXPECT_EQ(edge.shownAgainAtKey[1], pauseLine);
    EXPECT_EQ(edge.erasedAtEndAtKey[1], "");
}

// Where the output is a file, nothing is written again into it.
TEST(ConsoleAssembly, APauseWritingToAFileShowsNothingAgain) {
    MemoryEdge edge;
    console::Terminal terminal{edge};
    terminal.console().pause("Weiter!");
    ASSERT_EQ(edge.keysPressed, 1);
    EXPECT_EQ(edge.shownAgainAtKey[0], "");
}

struct PauseCase {
    const char* name;
    void (*pauseAt)(console::Console& console);
    // Whole lines at the keyboard, or the rest of the name's own line in the game's buffer.
    bool keysAtTheConsole;
    const char* typed;
    bool waitsForAKey;
};

void PrintTo(const PauseCase& tested, std::ostream* out) { *out << tested.name; }

void pauseAfterTheName(console::Console& console) { console.pause("Weiter!"); }
void pauseBeforeTheEnd(console::Console& console) { console.pauseBeforeTheEnd("Ende!"); }
void finalWait(console::Console& console) { console.finalWait("Ende!"); }

class PauseAfterAnswersTypedAhead : public testing::TestWithParam<PauseCase> {};

// A pasted list of answers plays as from a pipe: a pause the story goes on after leaves the
// lines waiting at the keyboard to the questions. A pause before the end waits all the same.
TEST_P(PauseAfterAnswersTypedAhead, WaitsOnlyWhereNoLineWaitsOrTheGameEnds) {
    const PauseCase& c = GetParam();
    MemoryEdge edge;
    edge.window = {40, 24};
    edge.keysAtTheConsole = c.keysAtTheConsole;
    edge.typedPieces = {c.typed};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    ASSERT_EQ(console.readWord(31), "Anna");
    c.pauseAt(console);
    EXPECT_EQ(edge.keysPressed, c.waitsForAKey ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseAfterAnswersTypedAhead,
    testing::Values(
        PauseCase{"NothingWaiting", pauseAfterTheName, false, "Anna\n", true},
        PauseCase{"LinesAtTheKeyboard", pauseAfterTheName, true, "Anna\n", false},
        PauseCase{"AnswerOnTheNamesLine", pauseAfterTheName, false, "Anna 2\n", true},
        PauseCase{"LinesAtTheKeyboardBeforeTheEnd", pauseBeforeTheEnd, true, "Anna\n", true},
        PauseCase{"LinesAtTheKeyboardAtTheFinalWait", finalWait, true, "Anna\n\n", true}),
    [](const testing::TestParamInfo<PauseCase>& tested) { return std::string{tested.param.name}; });

// A window too narrow for any prompt still stops the page: the player gets the key, with nothing
// to show again.
TEST(ConsoleAssembly, AWindowTooNarrowForAPromptStillWaitsForTheKey) {
    MemoryEdge edge;
    edge.window = {2, 5};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    console.lines({"a", "b", "c", "d", "e"});
    ASSERT_EQ(edge.keysPressed, 1) << edge.shown;
    EXPECT_EQ(edge.shownAtKey[0].find('e'), std::string::npos) << "the page did not stop before e";
    EXPECT_EQ(edge.shownAgainAtKey[0], "");
}

struct NoStopCase {
    const char* name;
    void (*prepare)(MemoryEdge& edge);
};

void PrintTo(const NoStopCase& tested, std::ostream* out) { *out << tested.name; }

std::string caseName(const testing::TestParamInfo<NoStopCase>& tested) { return tested.param.name; }

class NeverStopsForAPage : public testing::TestWithParam<NoStopCase> {};

// A page never stops where the next key is an answer already given.
TEST_P(NeverStopsForAPage, WhenThePlayerCannotOrNeedNotPressAKey) {
    MemoryEdge edge = windowOfFiveRows();
    edge.typedPieces = {"1\n"};
    GetParam().prepare(edge);
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    std::int32_t answer = 0;
    ASSERT_EQ(console.readNumber(answer), console::NumberRead::ok);
    writeFourLines(console);
    writeFourLines(console);
    EXPECT_EQ(promptsIn(edge.shown), 0U);
    EXPECT_EQ(edge.keysPressed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeverStopsForAPage,
    testing::Values(NoStopCase{"AnAnswerTypedAheadOnTheSameLine",
                               [](MemoryEdge& edge) { edge.typedPieces = {"1 2\n"}; }},
                    NoStopCase{"ALineTypedAheadInTheSameRead",
                               [](MemoryEdge& edge) { edge.typedPieces = {"1\n2\n"}; }},
                    NoStopCase{"KeysWaitingAtTheConsole",
                               [](MemoryEdge& edge) { edge.keysAtTheConsole = true; }},
                    NoStopCase{"ThePlayerTypesElsewhere",
                               [](MemoryEdge& edge) { edge.playerAtThisWindow = false; }}),
    caseName);

// The line end left of the answer just read is no answer typed ahead: the page stops.
TEST(ConsoleAssembly, TheRestOfTheAnswersLineIsNothingTypedAhead) {
    MemoryEdge edge = windowOfFiveRows();
    edge.typedPieces = {"1 \t\n"};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    std::int32_t answer = 0;
    ASSERT_EQ(console.readNumber(answer), console::NumberRead::ok);
    writeFourLines(console);
    console.line("Fünf");
    EXPECT_EQ(promptsIn(edge.shown), 1U);
}

// Typed elsewhere, an answer is not echoed on this window: the text goes on in the same row.
TEST(ConsoleAssembly, AnAnswerTypedElsewhereLeavesTheRowWhereItWas) {
    MemoryEdge edge;
    edge.window = {20, 5};
    edge.playerAtThisWindow = false;
    edge.typedPieces = {"1\n"};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    console.text("Frage: ");
    std::int32_t answer = 0;
    ASSERT_EQ(console.readNumber(answer), console::NumberRead::ok);
    console.line("aaaa bbbb cccc dddd");
    EXPECT_EQ(edge.shown, "Frage: aaaa bbbb\ncccc dddd\n");
}

// A file or a pipe gets the bytes as they are; a window gets them laid out and harmless.
TEST(ConsoleAssembly, OnlyAWindowGetsTheLayout) {
    const std::string name = "\x1b[2J";
    const std::string longLine = std::string(50, 'x') + " y";
    MemoryEdge pipe;
    {
        console::Terminal terminal{pipe};
        terminal.console().name(name);
        terminal.console().name(longLine);
        terminal.console().endLine();
    }
    EXPECT_EQ(pipe.shown, name + longLine + "\n");

    MemoryEdge window = windowOfFiveRows();
    {
        console::Terminal terminal{window};
        terminal.console().name(name);
        terminal.console().name(longLine);
        terminal.console().endLine();
    }
    EXPECT_EQ(window.shown, "?[2J" + std::string(36, 'x') + "\n" + std::string(14, 'x') + " y\n");
}

// The letters are the edge's: fixed texts are written in its encoding.
TEST(ConsoleAssembly, WritesTheLettersOfTheEdge) {
    MemoryEdge edge;
    edge.encodingShown = Encoding::utf8;
    console::Terminal terminal{edge};
    terminal.console().line("Drücke");
    EXPECT_EQ(edge.shown, "Dr\xc3\xbc"
                          "cke\n");
}

// Every edge is offered the question's options, in its own letters, once their lines are shown
// and before the answer is read, and the offer is taken back once the answer is read; the bytes
// written are the same as without the offer.
struct OfferCase {
    const char* name;
    console::WindowSize window; // no rows: a pipe
    Encoding encoding;
    std::string shown;
    std::string secondLine;
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

class Offer : public testing::TestWithParam<OfferCase> {};

TEST_P(Offer, ComesWithTheOptionsShownAndBeforeTheAnswerIsRead) {
    const OfferCase& c = GetParam();
    MemoryEdge edge;
    edge.window = c.window;
    edge.encodingShown = c.encoding;
    edge.typedPieces = {"2\n"};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    console.line("Vorher.");
    console.beginQuestion();
    console.line("Frage?");
    console.option(1);
    console.line("Ja.");
    console.option(2);
    console.text("Für ");
    console.line("später.");
    console.blockGap();
    console.endQuestion();
    EXPECT_TRUE(edge.offerOpen);
    std::int32_t answer = 0;
    ASSERT_EQ(console.readNumber(answer), console::NumberRead::ok);
    EXPECT_EQ(answer, 2);

    using Line = MemoryEdge::OfferedLine;
    ASSERT_EQ(edge.offers.size(), 1U);
    EXPECT_EQ(edge.offers[0], (std::vector<Line>{{"1", "1. Ja."}, {"2", c.secondLine}}));
    EXPECT_EQ(edge.linesAfterOffered, (std::vector<std::size_t>{2}));
    EXPECT_EQ(edge.shownAtOffer[0], c.shown);
    EXPECT_EQ(edge.readsBeforeOffer[0], 0);
    EXPECT_EQ(edge.readsAtWithdrawal, (std::vector<int>{1}));
    EXPECT_FALSE(edge.offerOpen);
    EXPECT_EQ(edge.shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Offer,
    testing::Values(OfferCase{"Pipe",
                              {},
                              Encoding::cp850,
                              "Vorher.\nFrage?\n1. Ja.\n2. F\x81r sp\x84ter.\n\n\n",
                              "2. F\x81r sp\x84ter."},
                    OfferCase{"Window",
                              {80, 24},
                              Encoding::utf8,
                              "Vorher.\nFrage?\n1. Ja.\n2. F\xC3\xBCr sp\xC3\xA4ter.\n\n\n",
                              "2. F\xC3\xBCr sp\xC3\xA4ter."}),
    [](const testing::TestParamInfo<OfferCase>& param) { return std::string{param.param.name}; });

// An answer that is no number still ends the offer: the question asked again offers anew. Only
// the next read after a question ends an offer, not one that follows other lines.
TEST(ConsoleAssembly, EndsEachOfferAtTheReadThatTakesItsAnswer) {
    MemoryEdge edge;
    edge.typedPieces = {"x\n", "1\n", "Anna\n"};
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    std::int32_t answer = 0;
    for (const console::NumberRead expected :
         {console::NumberRead::notANumber, console::NumberRead::ok}) {
        console.beginQuestion();
        console.option(1);
        console.text("Ja.");
        console.endQuestion();
        EXPECT_TRUE(edge.offerOpen);
        EXPECT_EQ(console.readNumber(answer), expected);
        EXPECT_FALSE(edge.offerOpen);
        console.skipRestOfLine();
    }
    console.line("Wie heißt du?");
    EXPECT_EQ(console.readWord(10), "Anna");

    EXPECT_EQ(edge.offers.size(), 2U);
    EXPECT_EQ(edge.readsAtWithdrawal, (std::vector<int>{1, 2}));
    // The option's own line is left open: nothing follows it.
    EXPECT_EQ(edge.linesAfterOffered, (std::vector<std::size_t>{0, 0}));
}

// The menu is a choice too: its entries are offered by their keys, with the rows that follow
// them before the key is read, and the offer ends with the key.
TEST(ConsoleAssembly, OffersTheMenuByItsKeys) {
    MemoryEdge edge;
    edge.typedPieces = {"e\n"};
    {
        console::Terminal terminal{edge};
        EXPECT_FALSE(runMainMenu(terminal.console()));
    }
    using Line = MemoryEdge::OfferedLine;
    EXPECT_EQ(edge.offers, (std::vector<std::vector<Line>>{{{"s", "* [s]Start      *"},
                                                            {"i", "* [i]Info       *"},
                                                            {"e", "* [e]Ende       *"}}}));
    EXPECT_EQ(edge.linesAfterOffered, (std::vector<std::size_t>{4}));
    EXPECT_TRUE(edge.shownAtOffer[0].ends_with(
        "* [e]Ende       *\n*****************\n\n\nDr\x81"
        "cke den entsprechenden Anfangsbuchstaben, um einen Men\x81punkt auszuw\x84hlen.\n"))
        << edge.shownAtOffer[0];
    EXPECT_EQ(edge.readsAtWithdrawal, (std::vector<int>{1}));
}

} // namespace
