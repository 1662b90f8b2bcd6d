#include "MemoryEdge.hpp"
#include "console/ScreenLayout.hpp"
#include "console/Terminal.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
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
    console.lines({"Eins", "Zwei", "Drei"});
    console.pause();
    writeFourLines(console);
    EXPECT_EQ(edge.keysPressed, 1) << "only the pause's key";
    EXPECT_EQ(promptsIn(edge.shown), 0U);
}

// A stop and continue at a page's prompt brings the prompt back with the cursor at its start; a
// pause shows nothing, so there is nothing to bring back.
TEST(ConsoleAssembly, APageKeyKnowsItsPromptAndAPauseKeyNothing) {
    MemoryEdge edge = windowOfFiveRows();
    console::Terminal terminal{edge};
    console::Console& console = terminal.console();
    writeFourLines(console);
    console.line("Fünf");
    console.pause();
    ASSERT_EQ(edge.keysPressed, 2);
    EXPECT_EQ(edge.shownAgainAtKey[0],
              "\r" + std::string{console::ScreenLayout::pagePrompt} + "\r");
    EXPECT_EQ(edge.shownAgainAtKey[1], "");
}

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
// and before the answer is read; the bytes written are the same as without the offer.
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
    std::int32_t answer = 0;
    ASSERT_EQ(console.readNumber(answer), console::NumberRead::ok);
    EXPECT_EQ(answer, 2);

    using Line = MemoryEdge::OfferedLine;
    ASSERT_EQ(edge.offers.size(), 1U);
    EXPECT_EQ(edge.offers[0], (std::vector<Line>{{1, "1. Ja."}, {2, c.secondLine}}));
    EXPECT_EQ(edge.shownAtOffer[0], c.shown);
    EXPECT_EQ(edge.readsBeforeOffer[0], 0);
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

} // namespace
