// What a player at a real window sees: every golden path, answered key by key on a sized
// pseudo-terminal, is wrapped to the window and stops for pages, and once the page prompts are
// taken out and the wrapped rows joined it is exactly the text a pipe gets, in UTF-8.

#include "GameTexts.hpp"
#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pty::Start;
using pty::Terminal;

using pty::pagePrompt;
using pty::pageStop;
using pty::pausePrompts;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The transcript's input lines, without the first, which describes the case.
std::vector<std::string> inputLines(const std::string& transcript) {
    return pty::typedLinesOf(std::filesystem::path{ULV_TRANSCRIPTS} / (transcript + ".in"));
}

// The pipe's bytes as a UTF-8 terminal shows them.
std::string pipeTextInUtf8(const std::string& transcript) {
    return pty::utf8FromCp850(
        readFile(std::filesystem::path{ULV_TRANSCRIPTS} / (transcript + ".out")));
}

std::size_t columnsOf(std::string_view utf8) {
    std::size_t columns = 0;
    for (const char byte : utf8) {
        columns += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return columns;
}

std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

std::string lastRow(const std::string& output) {
    const auto end =
        output.size() >= 2 && output.ends_with("\r\n") ? output.size() - 2 : output.size();
    const auto start = output.rfind("\r\n", end == 0 ? 0 : end - 1);
    return output.substr(start == std::string::npos ? 0 : start + 2,
                         end - (start == std::string::npos ? 0 : start + 2));
}

bool waitsAtAPause(const std::string& output) {
    const std::string row = lastRow(output);
    for (const std::string_view prompt : pausePrompts) {
        if (row.ends_with(prompt)) {
            return true;
        }
    }
    return false;
}

// One whole run as a player makes it, and what it showed.
struct PlayedRun {
    std::string shown; // the output without the echoed answers
    int pageStops = 0;
    std::string typedAtOnce; // every key of the run, pages left out, to type ahead in one go
    bool finished = false;
};

// Answers each question with the transcript's next line when the game waits for one, presses
// Enter at a pause and Space at a page prompt, and ends the input with Ctrl-D when the
// transcript has no more lines. `afterEachAnswer` is typed after every answer, before Enter.
PlayedRun playKeyByKey(const std::string& transcript, const Start& start,
                       const std::string& afterEachAnswer = "") {
    PlayedRun run;
    Terminal terminal{start};
    const std::vector<std::string> lines = inputLines(transcript);
    std::size_t nextLine = 0;
    std::string shown;
    std::size_t shownUpTo = 0;
    for (int step = 0; step < 500; ++step) {
        if (!terminal.waitUntilWaiting()) {
            ADD_FAILURE() << transcript << ": the game neither waited nor ended; it wrote:\n"
                          << terminal.output();
            return run;
        }
        const std::string& output = terminal.output();
        shown += output.substr(shownUpTo);
        shownUpTo = output.size();
        if (terminal.ended()) {
            run.shown = shown;
            run.finished = true;
            return run;
        }
        if (output.ends_with(pageStop)) {
            ++run.pageStops;
            terminal.type(" ");
        } else if (waitsAtAPause(output)) {
            terminal.type("\r");
            run.typedAtOnce += "\r";
        } else if (nextLine < lines.size()) {
            const std::string answer = lines[nextLine++] + afterEachAnswer + "\r";
            terminal.mark();
            terminal.type(answer);
            run.typedAtOnce += answer;
            // The line editor echoes the answer and ends its row; the pipe shows neither.
            if (!terminal.waitForOutput("\r\n")) {
                ADD_FAILURE() << transcript << ": no echo of " << answer;
                return run;
            }
            const std::string echo = terminal.outputSinceMark();
            EXPECT_EQ(echo.substr(0, echo.find("\r\n") + 2),
                      lines[nextLine - 1] + afterEachAnswer + "\r\n")
                << transcript << ": the answer was not echoed as typed";
            shownUpTo += echo.find("\r\n") + 2;
        } else {
            terminal.type("\x04");
            run.typedAtOnce += "\x04";
        }
    }
    ADD_FAILURE() << transcript << ": the run did not end";
    return run;
}

std::string withoutPagePrompts(const std::string& shown) {
    std::string text;
    for (const std::string& piece : split(shown, pty::pageStopErased)) {
        text += piece;
    }
    return text;
}

// Every row fits the window, every break is at the last blank that fits or inside a word
// wider than a row, and the rows joined again are the pipe's text. An answer taken from what was
// typed ahead has a row of its own that the pipe lacks: a piece of the typed lines, in order.
void expectWrappedText(const std::string& transcript, const std::string& shown,
                       const std::string& pipeText, std::size_t width,
                       const std::string& typed = "") {
    const std::vector<std::string> rows = split(withoutPagePrompts(shown), "\r\n");
    const std::vector<std::string> lines = split(pipeText, "\n");
    std::size_t row = 0;
    std::size_t typedFrom = 0;
    const auto isTypedAhead = [&](const std::string& shownRow, const std::string& line) {
        const std::size_t at = typed.find(shownRow, typedFrom);
        if (shownRow.empty() || (!line.empty() && line.starts_with(shownRow)) ||
            at == std::string::npos) {
            return false;
        }
        typedFrom = at + shownRow.size();
        return true;
    };
    for (const std::string& line : lines) {
        while (row < rows.size() && isTypedAhead(rows[row], line)) {
            ++row;
        }
        // A blank row at the foot of a full page is never shown when the game reads next.
        if (line.empty() && (row >= rows.size() || !rows[row].empty())) {
            continue;
        }
        std::string_view rest = line;
        do {
            ASSERT_LT(row, rows.size()) << transcript << ": the screen ends before: " << line;
            const std::string& shownRow = rows[row++];
            EXPECT_LE(columnsOf(shownRow), width) << transcript << ": too wide: " << shownRow;
            ASSERT_TRUE(rest.starts_with(shownRow)) << transcript << ": row " << row << " is\n"
                                                    << shownRow << "\nwhere the pipe has\n"
                                                    << rest;
            rest.remove_prefix(shownRow.size());
            if (rest.empty()) {
                break;
            }
            if (rest.front() == ' ') {
                const std::string_view afterBlanks = rest.substr(rest.find_first_not_of(' '));
                const std::string_view nextWord = afterBlanks.substr(0, afterBlanks.find(' '));
                EXPECT_GT(columnsOf(shownRow) + 1 + columnsOf(nextWord), width)
                    << transcript << ": \"" << nextWord << "\" would have fit after: " << shownRow;
                rest = afterBlanks;
            } else {
                EXPECT_TRUE(shownRow.find(' ') == std::string::npos && columnsOf(shownRow) == width)
                    << transcript << ": a word split where a blank was free: " << shownRow;
            }
        } while (!rest.empty());
    }
    EXPECT_EQ(row, rows.size()) << transcript << ": more rows on the screen than in the pipe";
}

struct WindowCase {
    const char* name;
    unsigned short columns;
    unsigned short rows;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.columns << "x" << c.rows; }

std::string caseName(const testing::TestParamInfo<std::tuple<WindowCase, std::string>>& info) {
    std::string transcript = std::get<1>(info.param);
    for (char& character : transcript) {
        character = character == '-' ? '_' : character;
    }
    return std::string{std::get<0>(info.param).name} + "_" + transcript;
}

std::vector<std::string> goldenPaths() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{ULV_TRANSCRIPTS}) {
        // The long name is typed in code-page-850 bytes, which no UTF-8 terminal sends.
        if (entry.path().extension() == ".in" && entry.path().stem() != "story-long-name") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

Start utf8Window(const WindowCase& window) {
    Start start;
    start.lang = "C.UTF-8";
    start.columns = window.columns;
    start.rows = window.rows;
    return start;
}

class GoldenPathOnAWindow : public testing::TestWithParam<std::tuple<WindowCase, std::string>> {};

TEST_P(GoldenPathOnAWindow, IsThePipesTextWrappedToTheWindowWithPages) {
    const auto& [window, transcript] = GetParam();
    const PlayedRun run = playKeyByKey(transcript, utf8Window(window));
    ASSERT_TRUE(run.finished);
    std::string typed;
    for (const std::string& line : inputLines(transcript)) {
        typed += line + "\n";
    }
    expectWrappedText(transcript, run.shown, pipeTextInUtf8(transcript), window.columns, typed);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GoldenPathOnAWindow,
                         testing::Combine(testing::Values(WindowCase{"Wide", 80, 24},
                                                          WindowCase{"Narrow", 40, 12}),
                                          testing::ValuesIn(goldenPaths())),
                         caseName);

} // namespace

namespace {

// Accepting the stranger's request tells his whole story at once: far more than 24 rows.
constexpr const char* errand = "errand-magician-payment";
constexpr WindowCase ordinaryWindow{"Wide", 80, 24};

TEST(Pages, StopTheLongPassagesButNeverInputTypedAhead) {
    const PlayedRun byKey = playKeyByKey(errand, utf8Window(ordinaryWindow));
    ASSERT_TRUE(byKey.finished);
    EXPECT_GE(byKey.pageStops, 1) << "no page stopped the errand's long passages";

    Terminal terminal{utf8Window(ordinaryWindow)};
    terminal.type(byKey.typedAtOnce);
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << terminal.output();
    EXPECT_EQ(*ending, (pty::Ending{false, 0})) << pty::describe(*ending);
    EXPECT_NE(terminal.output().find("Hier endet diese Betaversion."), std::string::npos)
        << terminal.output();
    EXPECT_EQ(terminal.output().find(pagePrompt), std::string::npos)
        << "a page stopped although the answers were typed ahead";
}

// Blanks left after an answer are no answer typed ahead: the pages stop as they would without.
TEST(Pages, StopAlikeWhenTheAnswersEndInBlanks) {
    const PlayedRun plain = playKeyByKey(errand, utf8Window(ordinaryWindow));
    const PlayedRun withBlanks = playKeyByKey(errand, utf8Window(ordinaryWindow), "   ");
    ASSERT_TRUE(plain.finished && withBlanks.finished);
    EXPECT_GE(plain.pageStops, 1);
    EXPECT_EQ(withBlanks.pageStops, plain.pageStops);
    EXPECT_EQ(withBlanks.shown, plain.shown);
}

// The same window where the terminal edits the line itself (TERM=dumb).
Start editedByTheTerminal(const WindowCase& window) {
    Start start = utf8Window(window);
    start.environment = {"TERM=dumb"};
    return start;
}

// There the terminal's reads are answers as the line editor's are: the pages count from each and
// stop where they stop with the editor.
TEST(Pages, StopAlikeWhereTheTerminalEditsTheLine) {
    for (const WindowCase& window : {ordinaryWindow, WindowCase{"Narrow", 40, 12}}) {
        const PlayedRun edited = playKeyByKey(errand, utf8Window(window));
        ASSERT_TRUE(edited.finished);
        EXPECT_GE(edited.pageStops, 1);
        const PlayedRun byTheTerminal = playKeyByKey(errand, editedByTheTerminal(window));
        ASSERT_TRUE(byTheTerminal.finished);
        EXPECT_EQ(byTheTerminal.pageStops, edited.pageStops)
            << window.columns << "x" << window.rows;
    }
}

TEST(Wrap, FollowsTheWindowWhenItIsResizedBetweenTwoLines) {
    Terminal terminal{utf8Window(ordinaryWindow)};
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.type("s\r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.type("Anna\r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.type("\r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    const std::string wide = terminal.output();
    terminal.resize(40, 24);
    terminal.mark();
    terminal.type("2\r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    const std::string narrow = terminal.outputSinceMark();

    std::size_t widest = 0;
    for (const std::string& row : split(wide, "\r\n")) {
        widest = std::max(widest, columnsOf(row));
    }
    EXPECT_GT(widest, 40U) << "the wide window's rows were not wider than the narrow one";
    for (const std::string& row : split(narrow, "\r\n")) {
        EXPECT_LE(columnsOf(row), 40U) << "after the resize: " << row;
    }
    EXPECT_NE(narrow.find("Park"), std::string::npos) << narrow;
}

} // namespace

namespace {

// Presses a key at each page prompt until the game waits for something else.
bool turnPages(Terminal& terminal) {
    for (int page = 0; page < 20; ++page) {
        if (!terminal.waitUntilWaiting()) {
            return false;
        }
        if (!terminal.output().ends_with(pageStop)) {
            return true;
        }
        terminal.type(" ");
    }
    return false;
}

bool typeWhenAsked(Terminal& terminal, std::string_view keys) {
    if (!turnPages(terminal)) {
        return false;
    }
    terminal.type(keys);
    return true;
}

// The rest of a line waits in the game's own buffer, not in the terminal's: that is typed ahead
// too.
TEST(Pages, NeverStopAnswersTypedAheadOnOneLine) {
    Terminal terminal{utf8Window({"Narrow", 40, 12})};
    for (const char* keys : {"s\r", "Anna\r", "\r"}) {
        ASSERT_TRUE(typeWhenAsked(terminal, keys));
    }
    ASSERT_TRUE(turnPages(terminal));
    terminal.mark();
    // The last word is read by nobody: it keeps something typed ahead until the very end.
    terminal.type("2 3 1 5 1 2 4 2 x\r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    const std::string shown = terminal.outputSinceMark();
    EXPECT_NE(shown.find("Hier endet diese Betaversion."), std::string::npos) << shown;
    EXPECT_EQ(shown.find(pagePrompt), std::string::npos)
        << "a page stopped although the answers were typed ahead on one line";
}

// The same where the terminal edits the line itself: a line comes in one read, and what follows
// its first answer waits in the game's buffer.
TEST(Pages, NeverStopAnswersTypedAheadOnOneLineWhereTheTerminalEditsIt) {
    Start start = utf8Window({"Narrow", 40, 12});
    start.environment = {"TERM=dumb"};
    Terminal terminal{start};
    for (const char* keys : {"s\n", "Anna\n", "\n"}) {
        ASSERT_TRUE(typeWhenAsked(terminal, keys));
    }
    ASSERT_TRUE(turnPages(terminal));
    ASSERT_NE(terminal.output().find("2. Geh hinunter zum Essen."), std::string::npos)
        << terminal.output();
    terminal.mark();
    terminal.type("2 3 1 5 1 2 4 2 x\n");
    ASSERT_TRUE(terminal.waitForOutput("Hier endet diese Betaversion."))
        << "a page stopped although the answers were typed ahead on one line:\n"
        << terminal.outputSinceMark();
    EXPECT_EQ(terminal.outputSinceMark().find(pagePrompt), std::string::npos);
}

} // namespace

namespace {

// Only the player who reads the page can press its key: with the answers coming from a pipe
// or from another terminal the text is still wrapped for the window, but nothing stops for a
// page.
class Pages : public testing::TestWithParam<bool> {};

TEST_P(Pages, NeverStopWhenTheAnswersComeFromElsewhere) {
    Start start = utf8Window({"Narrow", 40, 12});
    start.inputFromPipe = !GetParam();
    start.inputFromAnotherTerminal = GetParam();
    Terminal terminal{start};
    terminal.type("s\nAnna\n");
    if (start.inputFromAnotherTerminal) {
        // A pause, unlike a page, waits on any terminal the keys come from.
        ASSERT_TRUE(terminal.waitForOutput("fortzufahren!")) << terminal.output();
        terminal.type("\n");
    }
    ASSERT_TRUE(terminal.waitForOutput("2. Geh hinunter zum Essen.")) << terminal.output();
    EXPECT_TRUE(terminal.keepsWaiting()) << "the game did not wait for the next answer";
    const std::string shown = terminal.output();
    EXPECT_EQ(shown.find(pagePrompt), std::string::npos) << shown;
    for (const std::string& row : split(shown, "\r\n")) {
        EXPECT_LE(columnsOf(row), 40U) << row;
    }
}

std::string answersFrom(const testing::TestParamInfo<bool>& param) {
    return param.param ? "AnotherTerminal" : "APipe";
}

INSTANTIATE_TEST_SUITE_P(AnswersFrom, Pages, testing::Values(false, true), answersFrom);

} // namespace
