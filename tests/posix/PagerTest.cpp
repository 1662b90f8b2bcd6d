// The pager as a player meets it, key by key: a page never stops under a question that is
// already complete, the terminal's own line editing pages as the game's does, a window resized
// at a page prompt counts from the key on, and a stop and continue shows the prompt again.

#include "GameTexts.hpp"
#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pty::pageStop;
using pty::pausePrompts;
using pty::Start;
using pty::Terminal;

constexpr const char* longPath = "town-tavern-information";
// Every question of the game, with every good and every tavern question.
constexpr const char* everyQuestion = "story-long-path";
constexpr const char* arrivalQuestionAsked = "2. Leiste Widerstand\r\n";

std::vector<std::string> answersOf(const std::string& transcript) {
    return pty::typedLinesOf(std::filesystem::path{ULV_TRANSCRIPTS} / (transcript + ".in"));
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::size_t columnsOf(std::string_view utf8) {
    std::size_t columns = 0;
    for (const char byte : utf8) {
        columns += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return columns;
}

// The widest a row gets: a carriage return starts it over.
std::size_t widestPiece(const std::string& row) {
    std::size_t widest = 0;
    for (const std::string& piece : split(row, "\r")) {
        widest = std::max(widest, columnsOf(piece));
    }
    return widest;
}

bool waitsAtAPause(const std::string& output) {
    std::string_view rows = output;
    while (rows.ends_with("\r\n")) {
        rows.remove_suffix(2);
    }
    const std::string_view row = rows.substr(rows.rfind('\n') + 1);
    for (const std::string_view prompt : pausePrompts) {
        if (row.ends_with(prompt)) {
            return true;
        }
    }
    return false;
}

bool holdsText(std::string_view shown) {
    return shown.find_first_not_of(" \r\n") != std::string_view::npos;
}

Start window(unsigned short columns, unsigned short rows, bool terminalEditsLines,
             bool jobControl = false) {
    Start start;
    start.lang = "C.UTF-8";
    start.columns = columns;
    start.rows = rows;
    start.jobControl = jobControl;
    start.environment = {terminalEditsLines ? "TERM=dumb" : "TERM=xterm"};
    return start;
}

// A window narrower than the whole prompt gets its short form.
std::string pageStopOn(unsigned short columns) {
    return columns == 0 || columns > pty::pagePrompt.size() ? pageStop : "-- weiter --\r";
}

// A player at the keyboard: the transcript's next answer at a question, Enter at a pause, Space
// at a page prompt, Ctrl-D when the answers are used up.
class Player {
public:
    Player(const std::string& transcript, const Start& start)
        : terminal{start}, pageStopShown{pageStopOn(start.columns)}, answers_{
                                                                         answersOf(transcript)} {}

    enum class Waits { forAnswer, atPause, atPage, ended, neverSettled };

    Waits settle() {
        if (!terminal.waitUntilWaiting()) {
            return Waits::neverSettled;
        }
        const std::string& output = terminal.output();
        if (terminal.ended()) {
            return Waits::ended;
        }
        if (output.ends_with(pageStopShown)) {
            return Waits::atPage;
        }
        return waitsAtAPause(output) ? Waits::atPause : Waits::forAnswer;
    }

    void respond(Waits waits) {
        switch (waits) {
        case Waits::atPage: terminal.type(" "); return;
        case Waits::atPause: terminal.type("\r"); return;
        case Waits::forAnswer:
            terminal.type(next_ < answers_.size() ? answers_[next_++] + "\r" : "\x04");
            return;
        case Waits::ended:
        case Waits::neverSettled: return;
        }
    }

    // Turns every page until the game waits for something else, and tells what.
    Waits turnPages() {
        Waits waits = settle();
        for (int page = 0; page < 20 && waits == Waits::atPage; ++page) {
            respond(waits);
            waits = settle();
        }
        return waits;
    }

    // Plays on until the game waits at a page prompt; false when it ended first.
    bool playToAPagePrompt() {
        for (int step = 0; step < 500; ++step) {
            const Waits waits = settle();
            if (waits == Waits::atPage) {
                return true;
            }
            if (waits == Waits::ended || waits == Waits::neverSettled) {
                return false;
            }
            respond(waits);
        }
        return false;
    }

    Terminal terminal;
    // The prompt as this window shows it.
    const std::string pageStopShown;

private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

struct PagedRun {
    int pages = 0;
    // Prompts after which the game showed nothing but blank rows before it waited again.
    int overBlankRowsAlone = 0;
    bool finished = false;
};

PagedRun playWithPages(const std::string& transcript, const Start& start) {
    Player player{transcript, start};
    PagedRun run;
    std::size_t promptAt = std::string::npos;
    for (int step = 0; step < 1000; ++step) {
        const Player::Waits waits = player.settle();
        const std::string& output = player.terminal.output();
        if (promptAt != std::string::npos && !holdsText(output.substr(promptAt))) {
            ++run.overBlankRowsAlone;
        }
        promptAt = std::string::npos;
        if (waits == Player::Waits::neverSettled) {
            ADD_FAILURE() << transcript << ": the game neither waited nor ended:\n" << output;
            return run;
        }
        if (waits == Player::Waits::ended) {
            run.finished = true;
            return run;
        }
        if (waits == Player::Waits::atPage) {
            ++run.pages;
            promptAt = output.size();
        }
        player.respond(waits);
    }
    ADD_FAILURE() << transcript << ": the run did not end";
    return run;
}

struct WindowCase {
    const char* name;
    unsigned short columns;
    unsigned short rows;
    bool terminalEditsLines;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class ArrivalQuestion : public testing::TestWithParam<WindowCase> {};

// After the park's answer the arrival question stands complete with only blank rows below it:
// no page stops under it, so the 1 typed next answers it.
TEST_P(ArrivalQuestion, ShowsNoPromptUnderItAndTakesTheFirstKeyAsTheAnswer) {
    const WindowCase& c = GetParam();
    const Start start = window(c.columns, c.rows, c.terminalEditsLines);
    Player player{"story-shortest", start};
    for (const char* keys : {"s\r", "Anna\r", "\r", "2\r"}) {
        player.turnPages();
        player.terminal.type(keys);
    }
    ASSERT_EQ(player.turnPages(), Player::Waits::forAnswer);
    ASSERT_TRUE(player.terminal.waitForOutput(pty::lastParkOption));
    player.terminal.mark();
    player.terminal.type("3\r");
    Player::Waits waits = player.settle();
    for (int page = 0; page < 10 && waits == Player::Waits::atPage; ++page) {
        ASSERT_EQ(player.terminal.outputSinceMark().find(arrivalQuestionAsked), std::string::npos)
            << "a page stopped under the finished question:\n"
            << player.terminal.outputSinceMark();
        player.respond(waits);
        waits = player.settle();
    }
    ASSERT_EQ(waits, Player::Waits::forAnswer) << player.terminal.outputSinceMark();
    ASSERT_NE(player.terminal.outputSinceMark().find(arrivalQuestionAsked), std::string::npos)
        << player.terminal.outputSinceMark();

    // The first words of what the pipe shows after the answer 1: they fit every row here.
    const std::string reaction =
        pty::lineAfterOnPipes(start, "s\nAnna\n2\n3\n1\n", "2. Leiste Widerstand\n\n\n");
    const std::string firstWords = reaction.substr(0, reaction.rfind(' ', 24));
    ASSERT_FALSE(firstWords.empty()) << reaction;
    player.terminal.mark();
    player.terminal.type("1\r");
    EXPECT_TRUE(player.terminal.waitForOutput(firstWords)) << "the 1 did not answer the question:\n"
                                                           << player.terminal.outputSinceMark();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ArrivalQuestion,
                         testing::Values(WindowCase{"Wide", 80, 24, false},
                                         WindowCase{"Narrow", 40, 12, false},
                                         WindowCase{"WideTerminalEditsLines", 80, 24, true},
                                         WindowCase{"NarrowTerminalEditsLines", 40, 12, true}),
                         pty::caseName<WindowCase>);

class LongPath : public testing::TestWithParam<WindowCase> {};

// Every page ends before text, and the terminal's own line editing counts the rows from each
// answer as the game's line editor does: the same pages either way.
TEST_P(LongPath, StopsOnlyBeforeTextAndAsOftenWhereTheTerminalEditsTheLines) {
    const WindowCase& c = GetParam();
    const PagedRun edited = playWithPages(longPath, window(c.columns, c.rows, false));
    const PagedRun plain = playWithPages(longPath, window(c.columns, c.rows, true));
    ASSERT_TRUE(edited.finished && plain.finished);
    EXPECT_GE(edited.pages, 1);
    EXPECT_EQ(edited.overBlankRowsAlone, 0) << "of " << edited.pages << " pages";
    EXPECT_EQ(plain.overBlankRowsAlone, 0) << "of " << plain.pages << " pages";
    EXPECT_EQ(plain.pages, edited.pages);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LongPath,
                         testing::Values(WindowCase{"Wide", 80, 24, false},
                                         WindowCase{"Narrow", 40, 12, false}),
                         pty::caseName<WindowCase>);

// The questions of a transcript as a pipe shows them, in the order they are asked: the option
// lines and, where the question is met anew, the line that leads to it and the blank lines
// between the two.
struct Asking {
    std::vector<std::string> options;
    std::string lead;
    std::size_t gap = 0;
};

bool isOptionLine(const std::string& line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string::npos && line.compare(digits, 2, ". ") == 0;
}

std::vector<Asking> askingsOf(const std::string& transcript) {
    std::ifstream file{std::filesystem::path{ULV_TRANSCRIPTS} / (transcript + ".out")};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::vector<Asking> askings;
    std::vector<std::string> above;
    for (const std::string& line : split(pty::utf8FromCp850(bytes.str()), "\n")) {
        if (!isOptionLine(line)) {
            if (!askings.empty() && !above.empty() && isOptionLine(above.back())) {
                above.clear();
            }
            above.push_back(line);
            continue;
        }
        if (above.empty() || !isOptionLine(above.back())) {
            Asking& asking = askings.emplace_back();
            const bool anew = askings.size() < 2 || askings[askings.size() - 2].options.empty() ||
                              !askings[askings.size() - 2].options[0].starts_with(line);
            while (anew && !above.empty() && above.back().empty()) {
                ++asking.gap;
                above.pop_back();
            }
            if (anew && !above.empty()) {
                asking.lead = above.back();
            }
        }
        askings.back().options.push_back(line);
        above.push_back(line);
    }
    return askings;
}

// The rows a line takes on a window `columns` wide, broken at the last blank that fits.
std::size_t rowsOf(const std::string& line, std::size_t columns) {
    std::size_t rows = 1;
    std::size_t column = 0;
    for (const std::string& word : split(line, " ")) {
        const std::size_t width = columnsOf(word);
        if (column > 0 && column + 1 + width <= columns) {
            column += 1 + width;
            continue;
        }
        if (column > 0) {
            ++rows;
        }
        rows += (width == 0 ? 0 : (width - 1) / columns);
        column = width == 0 ? 0 : (width - 1) % columns + 1;
    }
    return rows;
}

// The text a page shows as one run of words: rows and the lines they break join with one blank.
std::string wordsOf(std::string_view shown) {
    std::string words;
    for (const std::string& row : split(shown, "\r\n")) {
        for (const std::string& word : split(split(row, "\r").back(), " ")) {
            if (!word.empty()) {
                words += (words.empty() ? "" : " ") + word;
            }
        }
    }
    return words;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += (all.empty() ? "" : " ") + line;
    }
    return wordsOf(all);
}

class QuestionsOnTheLongPath : public testing::TestWithParam<WindowCase> {};

// The words of each page shown since `from`.
std::vector<std::string> pagesSince(const std::string& output, std::size_t from,
                                    const std::string& stop) {
    std::vector<std::string> pages;
    for (const std::string& page : split(std::string_view{output}.substr(from), stop)) {
        pages.push_back(wordsOf(page));
    }
    return pages;
}

bool onOnePage(const std::vector<std::string>& pages, const std::string& words) {
    return std::any_of(pages.begin(), pages.end(), [&](const std::string& page) {
        return page.find(words) != std::string::npos;
    });
}

// Key by key on the long path, every question stands whole on the page where its answer is
// typed: its options, and with a question met anew the line that leads to it, wherever they fit
// on a page together. Options that do not fit are parted only between two of them: each that
// fits stands whole on a page.
TEST_P(QuestionsOnTheLongPath, StandWholeOnThePageOfTheirAnswer) {
    const WindowCase& c = GetParam();
    const std::vector<Asking> askings = askingsOf(everyQuestion);
    ASSERT_FALSE(askings.empty());
    Player player{everyQuestion, window(c.columns, c.rows, c.terminalEditsLines)};
    std::size_t pageStart = 0;
    std::size_t answerStart = 0;
    std::size_t answersTyped = 0;
    std::size_t asked = 0;
    for (int step = 0; step < 4000; ++step) {
        const Player::Waits waits = player.settle();
        ASSERT_NE(waits, Player::Waits::neverSettled) << player.terminal.output();
        if (waits == Player::Waits::ended) {
            break;
        }
        const std::string& output = player.terminal.output();
        // The menu key and the name come before the questions.
        if (waits == Player::Waits::forAnswer && answersTyped >= 3) {
            ASSERT_LT(asked, askings.size()) << output;
            const Asking& asking = askings[asked++];
            const std::string page = wordsOf(std::string_view{output}.substr(pageStart));
            const std::vector<std::string> pages =
                pagesSince(output, answerStart, player.pageStopShown);
            std::size_t optionRows = 0;
            for (const std::string& option : asking.options) {
                const std::size_t rows = rowsOf(option, c.columns);
                optionRows += rows;
                if (rows < c.rows) {
                    EXPECT_TRUE(onOnePage(pages, wordsOf(option)))
                        << "a page split option \"" << option << "\" of question " << asked << ":\n"
                        << output.substr(answerStart);
                }
            }
            const std::size_t pageRows = c.rows - 1u;
            if (optionRows <= pageRows) {
                EXPECT_NE(page.find(joined(asking.options)), std::string::npos)
                    << "a page split the options of question " << asked << ":\n"
                    << page;
            }
            if (!asking.lead.empty() &&
                rowsOf(asking.lead, c.columns) + asking.gap + optionRows <= pageRows) {
                EXPECT_NE(page.find(wordsOf(asking.lead + " " + joined(asking.options))),
                          std::string::npos)
                    << "a page parted question " << asked << " from its options:\n"
                    << page;
            }
        }
        if (waits == Player::Waits::forAnswer) {
            ++answersTyped;
        }
        pageStart = output.size();
        if (waits != Player::Waits::atPage) {
            answerStart = output.size();
        }
        player.respond(waits);
    }
    EXPECT_EQ(asked, askings.size()) << "not every question was asked";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, QuestionsOnTheLongPath,
                         testing::Values(WindowCase{"Wide", 120, 30, false},
                                         WindowCase{"Middle", 80, 24, false},
                                         WindowCase{"Narrow", 40, 12, false},
                                         WindowCase{"NarrowTerminalEditsLines", 40, 12, true},
                                         WindowCase{"Small", 30, 10, false},
                                         WindowCase{"Tiny", 20, 8, false}),
                         pty::caseName<WindowCase>);

struct TypedAheadCase {
    const char* name;
    WindowCase window;
    // Typed at the name's prompt after the name, or at the first question.
    bool onTheNamesLine;
    const char* typedAhead;
};

void PrintTo(const TypedAheadCase& c, std::ostream* out) { *out << c.name; }

class AnswersTypedAhead : public testing::TestWithParam<TypedAheadCase> {};

bool isOptionRow(const std::string& row) { return isOptionLine(split(row, "\r").back()); }

// Each answer taken from a line typed ahead shows on its own row under its question, before what
// follows it: no page prompt stands right under options that look unanswered.
TEST_P(AnswersTypedAhead, ShowUnderTheirQuestionsBeforeAnyPage) {
    const TypedAheadCase& c = GetParam();
    Player player{everyQuestion, window(c.window.columns, c.window.rows, false)};
    const std::vector<std::string> keys =
        c.onTheNamesLine
            ? std::vector<std::string>{"s\r", std::string{"Anna "} + c.typedAhead + "\r", "\r"}
            : std::vector<std::string>{"s\r", "Anna\r", "\r", std::string{c.typedAhead} + "\r"};
    for (const std::string& typed : keys) {
        player.turnPages();
        player.terminal.type(typed);
    }
    const std::size_t typedAt = player.terminal.output().size();
    std::vector<std::string> answerRows;
    Player::Waits waits = player.settle();
    for (int page = 0; page < 30 && waits == Player::Waits::atPage; ++page) {
        std::vector<std::string> rows = split(player.terminal.output(), "\r\n");
        rows.pop_back(); // the prompt's own row
        while (!rows.empty() && !holdsText(rows.back())) {
            rows.pop_back();
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_FALSE(isOptionRow(rows.back()))
            << "a page stopped right under a question's options:\n"
            << player.terminal.output().substr(typedAt);
        player.respond(waits);
        waits = player.settle();
    }
    ASSERT_EQ(waits, Player::Waits::forAnswer) << player.terminal.output().substr(typedAt);
    // Every answer after the first one typed on the line has a row of its own.
    std::vector<std::string> typedAnswers = split(c.typedAhead, " ");
    if (!c.onTheNamesLine) {
        typedAnswers.erase(typedAnswers.begin());
    }
    std::size_t searchFrom = typedAt;
    for (const std::string& answer : typedAnswers) {
        const std::size_t at = player.terminal.output().find("\r\n" + answer + "\r\n", searchFrom);
        ASSERT_NE(at, std::string::npos) << "no row shows the answer " << answer << ":\n"
                                         << player.terminal.output().substr(searchFrom);
        searchFrom = at + answer.size() + 2;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AnswersTypedAhead,
    testing::Values(TypedAheadCase{"OnTheNamesLineWide", {"", 80, 24, false}, true, "2 3"},
                    TypedAheadCase{
                        "AtTheFirstQuestionNarrow", {"", 40, 12, false}, false, "1 1 2 3 1"}),
    pty::caseName<TypedAheadCase>);

// Made smaller at a page prompt, the window counts from the key on: no row is wider than it,
// and no page holds more rows than fit above its prompt.
TEST(PagePrompt, ResizedWindowCountsFromTheKeyOn) {
    Player player{longPath, window(80, 24, false)};
    ASSERT_TRUE(player.playToAPagePrompt()) << player.terminal.output();
    player.terminal.resize(50, 12);
    player.terminal.mark();
    player.respond(Player::Waits::atPage);
    for (int step = 0; step < 20; ++step) {
        const Player::Waits waits = player.settle();
        ASSERT_NE(waits, Player::Waits::neverSettled);
        if (waits != Player::Waits::atPage) {
            break;
        }
        player.respond(waits);
    }
    const std::string shown = player.terminal.outputSinceMark();
    ASSERT_TRUE(holdsText(shown)) << shown;
    for (const std::string& row : split(shown, "\r\n")) {
        EXPECT_LE(widestPiece(row), 50U) << row;
    }
    for (const std::string& page : split(shown, pageStop)) {
        EXPECT_LE(split(page, "\r\n").size() - 1, 11U) << "a row scrolled away unread:\n" << page;
    }
}

// Ctrl-Z at a page prompt gives the terminal to the shell, which writes its job lines on a clean
// row; after `fg` the prompt stands again and a key still turns the page.
TEST(PagePrompt, IsShownAgainAfterAStopAndContinue) {
    Player player{longPath, window(80, 24, false, true)};
    ASSERT_TRUE(player.playToAPagePrompt()) << player.terminal.output();
    player.terminal.mark();
    player.terminal.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(player.terminal.waitForJobEvent("stopped")) << player.terminal.jobEvents();
    ASSERT_TRUE(player.terminal.waitForOutput(std::string(pty::pagePrompt.size(), ' ') + "\r"));
    const std::string rowLeft = pty::rowUnderTheCursor(player.terminal.output());
    EXPECT_EQ(rowLeft.find_first_not_of(' '), std::string::npos)
        << "the shell's job line would stand under " << testing::PrintToString(rowLeft);
    kill(player.terminal.game(), SIGCONT);
    ASSERT_TRUE(player.terminal.waitForJobEvent("continued"));
    EXPECT_TRUE(player.terminal.waitForOutput(pageStop)) << "the prompt was not shown again:\n"
                                                         << player.terminal.outputSinceMark();
    ASSERT_EQ(player.settle(), Player::Waits::atPage) << player.terminal.outputSinceMark();
    player.terminal.mark();
    player.respond(Player::Waits::atPage);
    ASSERT_NE(player.settle(), Player::Waits::neverSettled);
    EXPECT_TRUE(holdsText(player.terminal.outputSinceMark())) << "the key did not turn the page";
}

// The text of the rows joined again, page prompts and the blanks of the breaks left out.
std::string joinedText(const std::string& shown) {
    std::string text;
    for (const std::string& piece : split(shown, pty::pageStopErased)) {
        for (const std::string& row : split(piece, "\r\n")) {
            if (!row.empty()) {
                text.append(text.empty() ? "" : " ").append(row);
            }
        }
    }
    return text;
}

std::string lastLineOnPipes(const std::string& transcript) {
    std::string input;
    for (const std::string& answer : answersOf(transcript)) {
        input += answer + "\n";
    }
    std::string text = pty::utf8FromCp850(pty::playOnPipes(window(0, 0, false), input));
    while (text.ends_with("\n")) {
        text.pop_back();
    }
    return text.substr(text.rfind('\n') + 1);
}

struct PasteCase {
    const char* name;
    const char* transcript;
    WindowCase window;
    // Pasted at the first page prompt, before anything is typed, instead of at the menu.
    bool atTheFirstPagePrompt = false;
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class PastedAnswers : public testing::TestWithParam<PasteCase> {};

// Every answer of a path pasted at the menu in one go plays as from a pipe: the pause after the
// name takes none of them, and the game ends on the pipe's last line, at the pause before it
// leaves. Pages stop only once nothing typed ahead waits any more.
TEST_P(PastedAnswers, EndOnThePipesLastLine) {
    const PasteCase& c = GetParam();
    const std::string lastLine = lastLineOnPipes(c.transcript);
    ASSERT_FALSE(lastLine.empty());
    Player player{c.transcript,
                  window(c.window.columns, c.window.rows, c.window.terminalEditsLines)};
    const Player::Waits firstWait = c.atTheFirstPagePrompt ? player.settle() : player.turnPages();
    ASSERT_EQ(firstWait, c.atTheFirstPagePrompt ? Player::Waits::atPage : Player::Waits::forAnswer)
        << player.terminal.output();
    std::string pasted;
    for (const std::string& answer : answersOf(c.transcript)) {
        pasted += answer + "\r";
    }
    player.terminal.type(pasted);
    // A prompt wrapped on a narrow window is no row the player tells apart: the text says it.
    const Player::Waits waits = player.turnPages();
    ASSERT_TRUE(waits == Player::Waits::atPause || waits == Player::Waits::forAnswer)
        << "the game did not wait at its end:\n"
        << player.terminal.output();
    EXPECT_TRUE(joinedText(player.terminal.output()).ends_with(lastLine))
        << "the screen ends elsewhere than on\n"
        << lastLine << "\n"
        << player.terminal.output();
    player.terminal.type("\r");
    const auto ending = player.terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the pause's key did not end the game";
    EXPECT_EQ(*ending, (pty::Ending{false, 0})) << pty::describe(*ending);
}

constexpr const char* deathPath = "errand-game-over";

INSTANTIATE_TEST_SUITE_P(
    Paths, PastedAnswers,
    testing::Values(PasteCase{"DeathWide", deathPath, {"", 80, 24, false}},
                    PasteCase{"DeathNarrow", deathPath, {"", 40, 12, false}},
                    PasteCase{"DeathWhereTheTerminalEditsLines", deathPath, {"", 80, 24, true}},
                    PasteCase{"LongWide", longPath, {"", 80, 24, false}},
                    PasteCase{"LongNarrow", longPath, {"", 40, 12, false}},
                    PasteCase{"LongNarrowWhereTheTerminalEditsLines", longPath, {"", 40, 12, true}},
                    PasteCase{"LongAtTheFirstPagePrompt", longPath, {"", 40, 12, false}, true},
                    PasteCase{"DeathAtTheFirstPagePrompt", deathPath, {"", 40, 12, false}, true},
                    PasteCase{"LongAtTheFirstPagePromptWhereTheTerminalEditsLines",
                              longPath,
                              {"", 40, 12, true},
                              true}),
    pty::caseName<PasteCase>);

class SignalAtAPagePrompt : public testing::TestWithParam<pty::SignalCase> {};

// The game ends by the signal, with the prompt erased first: the shell writes on a clean row.
TEST_P(SignalAtAPagePrompt, LeavesARowWithNothingOfThePrompt) {
    const pty::SignalCase& c = GetParam();
    Player player{longPath, window(80, 24, false)};
    ASSERT_TRUE(player.playToAPagePrompt()) << player.terminal.output();
    ASSERT_EQ(pty::rowUnderTheCursor(player.terminal.output()), pty::pagePrompt);
    pty::send(player.terminal, c);
    const auto ending = player.terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived " << c.name;
    EXPECT_EQ(*ending, (pty::Ending{true, c.signalNumber})) << pty::describe(*ending);
    const std::string row = pty::rowUnderTheCursor(player.terminal.output());
    EXPECT_EQ(row.find_first_not_of(' '), std::string::npos)
        << "left on the screen: " << testing::PrintToString(row);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtAPagePrompt,
                         testing::Values(pty::ctrlC, pty::ctrlBackslash,
                                         pty::SignalCase{"SIGHUP", SIGHUP},
                                         pty::SignalCase{"SIGTERM", SIGTERM}),
                         pty::caseName<pty::SignalCase>);

} // namespace
