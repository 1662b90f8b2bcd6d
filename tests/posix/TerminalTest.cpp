// What only a real terminal shows: pauses read one key without echo and without Enter, and the
// terminal is given back as it was found, whether the game ends, is killed or is stopped.

#include "GameTexts.hpp"
#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace {

using pty::caseName;
using pty::Ending;
using pty::lastParkOption;
using pty::lastWakingOption;
using pty::SignalCase;
using pty::Terminal;

// A locale every machine has; on a terminal it means UTF-8.
constexpr const char* plainLocale = "C";

// Texts of the game that do not depend on how the story is worded.
constexpr const char* menuHint = "um einen Men";
constexpr const char* quitPrompt = "Enter, um fortzufahren!";
constexpr const char* namePrompt = "Wie lautet dein Name?";
constexpr const char* namePausePrompt = "ENTER, um fortzufahren!";
// The option lines end in a block end; the question reads only after it.
constexpr const char* wakingQuestionAsked = "2. Geh hinunter zum Essen.\r\n\r\n\r\n";

void reachQuitPause(Terminal& terminal) {
    ASSERT_TRUE(terminal.waitForOutput(menuHint));
    terminal.type("e\n");
    ASSERT_TRUE(terminal.waitForOutput(quitPrompt));
    ASSERT_TRUE(terminal.waitForModes(true)) << "the quit pause never took the keyboard";
}

void reachNamePause(Terminal& terminal) {
    ASSERT_TRUE(terminal.waitForOutput(menuHint));
    terminal.type("s\n");
    ASSERT_TRUE(terminal.waitForOutput(namePrompt));
    terminal.type("Anna\n");
    ASSERT_TRUE(terminal.waitForOutput(namePausePrompt));
    ASSERT_TRUE(terminal.waitForModes(true))
        << "the name's pause never took the keyboard; jobs: " << terminal.jobEvents();
}

// Left over by another program: a terminal that returns from a read at once (min 0) or after a
// tenth of a second (time 1) would end the pause without a key. The terminal edits the lines
// itself here, as a line editor would set the two anew.
TEST(NamePause, WaitsForAKeyWhateverMinAndTimeTheTerminalHad) {
    pty::Start start;
    start.lang = plainLocale;
    start.environment = {"TERM=dumb"};
    Terminal terminal{start};
    termios quickReads = terminal.modes();
    quickReads.c_cc[VMIN] = 0;
    quickReads.c_cc[VTIME] = 1;
    terminal.setModes(quickReads);
    reachNamePause(terminal);
    terminal.mark();
    EXPECT_TRUE(terminal.keepsWaiting());
    EXPECT_EQ(terminal.outputSinceMark().find(wakingQuestionAsked), std::string::npos)
        << "the pause ended without a key";
}

TEST(QuitPause, WaitsForOneKeyWithoutEchoAndGivesTheModesBack) {
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    reachQuitPause(terminal);
    EXPECT_TRUE(terminal.keepsWaiting()) << "the pause did not wait for a key";

    terminal.mark();
    terminal.type("q");
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "one key did not end the quit pause";
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
    EXPECT_EQ(terminal.outputSinceMark(), "") << "the key was echoed";
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before));
    EXPECT_EQ(terminal.unreadInput(), "");
}

TEST(EndOfInputKey, AtTheMenuEndsTheRunAtOnceWithNothingMorePrinted) {
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    ASSERT_TRUE(terminal.waitForOutput(menuHint));
    // Typed before the line editor takes the keyboard, the terminal would swallow it.
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.mark();
    terminal.type("\x04"); // Ctrl-D on an empty line
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game did not end at the end of its input";
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
    EXPECT_EQ(terminal.outputSinceMark(), "");
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before));
}

// Where the terminal edits the line itself, the end of the input reads as 0 bytes. A resize
// during the pause before leaves the interruption's error number standing, which must not make
// that end look like another interruption.
TEST(EndOfInputKey, AfterAResizeDuringThePauseBeforeStillEndsTheRun) {
    pty::Start start;
    start.lang = plainLocale;
    start.environment = {"TERM=dumb"};
    Terminal terminal{start};
    reachNamePause(terminal);
    ASSERT_TRUE(terminal.waitUntilWaiting());
    // Large enough for the story's passages to stop for no page.
    terminal.resize(200, 100);
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.type("x");
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked));
    ASSERT_TRUE(terminal.waitForModes(false));
    terminal.type("\x04");
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game did not end at the end of its input";
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
}

Terminal startedWithIgnored(int signalNumber) {
    pty::Start start;
    start.lang = plainLocale;
    start.ignoredSignals = {signalNumber};
    return Terminal{start};
}

class SignalDuringPause : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringPause, GivesTheModesBackAndEndsByThatSignal) {
    const SignalCase& c = GetParam();
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    reachQuitPause(terminal);
    pty::send(terminal, c);
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived " << c.name;
    EXPECT_EQ(*ending, (Ending{true, c.signalNumber})) << pty::describe(*ending);
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before)) << "raw mode left behind by " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringPause,
                         testing::Values(SignalCase{"SIGINT", SIGINT}, pty::ctrlC,
                                         SignalCase{"SIGQUIT", SIGQUIT}, pty::ctrlBackslash,
                                         SignalCase{"SIGTERM", SIGTERM},
                                         SignalCase{"SIGHUP", SIGHUP}),
                         caseName<SignalCase>);

class IgnoredSignalDuringPause : public testing::TestWithParam<SignalCase> {};

// Started with the signal ignored (nohup, a script's `&`): it must stay ignored, and the pause
// goes on waiting for its key.
TEST_P(IgnoredSignalDuringPause, LeavesThePauseWaitingForItsKey) {
    const SignalCase& c = GetParam();
    Terminal terminal = startedWithIgnored(c.signalNumber);
    const termios& before = terminal.modesBeforeTheGame();
    reachQuitPause(terminal);
    pty::send(terminal, c);
    EXPECT_TRUE(terminal.keepsWaiting()) << "an ignored " << c.name << " ended it";
    EXPECT_TRUE(pty::isRaw(terminal.modes())) << "the pause gave up the keyboard";
    terminal.type("q");
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the key did not end the pause";
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignalDuringPause,
                         testing::Values(SignalCase{"SIGINT", SIGINT}, pty::ctrlC,
                                         SignalCase{"SIGQUIT", SIGQUIT}, pty::ctrlBackslash,
                                         SignalCase{"SIGHUP", SIGHUP}),
                         caseName<SignalCase>);

// The pause's read fails: there is no key to come, and no player to tell but by the status, as
// a failed read ends the game.
TEST(HangUpDuringPause, WithSIGHUPIgnoredEndsTheGameWithAFailedRead) {
    Terminal terminal = startedWithIgnored(SIGHUP);
    reachQuitPause(terminal);
    terminal.hangUp();
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived its terminal";
    EXPECT_EQ(*ending, (Ending{false, 1})) << pty::describe(*ending);
}

TEST(StopDuringPause, GivesTheTerminalBackAndWaitsForOneKeyAfterContinue) {
    Terminal terminal{plainLocale, true};
    const termios& before = terminal.modesBeforeTheGame();
    reachNamePause(terminal);

    // Twice in one pause: the second stop must be handled like the first.
    for (int stop = 0; stop < 2; ++stop) {
        pty::send(terminal, pty::ctrlZ);
        ASSERT_TRUE(terminal.waitForJobEvent("stopped")) << "Ctrl-Z did not stop the game";
        EXPECT_TRUE(pty::sameModes(terminal.modes(), before)) << "stopped with the terminal raw";

        terminal.mark();
        kill(terminal.game(), SIGCONT);
        ASSERT_TRUE(terminal.waitForJobEvent("continued"));
        ASSERT_TRUE(terminal.waitForModes(true)) << "the pause did not take the keyboard again";
        // The shell wrote its job lines over the screen: the pause's own line stands again, and
        // the cursor on the row below it, where it waited before.
        EXPECT_TRUE(terminal.waitForOutput(std::string{namePausePrompt} + "\r\n"))
            << "the pause's line was not shown again: "
            << testing::PrintToString(terminal.outputSinceMark());
        EXPECT_TRUE(terminal.keepsWaiting());
        const std::string shownAgain = terminal.outputSinceMark();
        EXPECT_EQ(shownAgain.find("\r\n"), shownAgain.size() - 2)
            << "shown again more than once: " << testing::PrintToString(shownAgain);
        EXPECT_EQ(terminal.output().find(lastWakingOption), std::string::npos)
            << "the pause ended without a key";
    }

    // A lone Escape: the pause waits a moment for more of the key, and a stop before must not
    // make it wait for ever.
    terminal.mark();
    terminal.type("\x1b");
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked)) << "one key did not end the pause";
    EXPECT_EQ(terminal.outputSinceMark().find("^["), std::string::npos) << "the key was echoed";

    // The next answer is line input again: echoed, and only read at Enter.
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.mark();
    terminal.type("2");
    EXPECT_TRUE(terminal.waitForOutput("2")) << "the answer was not echoed";
    EXPECT_TRUE(terminal.keepsWaiting());
    EXPECT_EQ(terminal.outputSinceMark(), "2") << "the answer was read before Enter";
    terminal.type("\n");
    EXPECT_TRUE(terminal.waitForOutput(lastParkOption));
}

// Once the pause is over its handlers are gone: a terminal whose modes another program set
// keeps them through a stop or an end, at a line the terminal itself edits.
class SignalAfterPause : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(reachNamePause(terminal_));
        terminal_.type("#");
        ASSERT_TRUE(terminal_.waitForOutput(wakingQuestionAsked));
        ASSERT_TRUE(terminal_.waitForModes(false));
        withoutEcho_ = terminal_.modes();
        withoutEcho_.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        terminal_.setModes(withoutEcho_);
    }

    static pty::Start jobOnADumbTerminal() {
        pty::Start start;
        start.lang = plainLocale;
        start.jobControl = true;
        start.environment = {"TERM=dumb"};
        return start;
    }

    Terminal terminal_{jobOnADumbTerminal()};
    termios withoutEcho_{};
};

TEST_F(SignalAfterPause, CtrlCLeavesTheTerminalAsOthersSetIt) {
    pty::send(terminal_, pty::ctrlC);
    const auto ending = terminal_.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived Ctrl-C";
    EXPECT_EQ(*ending, (Ending{true, SIGINT})) << pty::describe(*ending);
    EXPECT_TRUE(pty::sameModes(terminal_.modes(), withoutEcho_))
        << "the end changed the modes: the pause's handler outlived it";
}

TEST_F(SignalAfterPause, CtrlZLeavesTheTerminalAsOthersSetIt) {
    pty::send(terminal_, pty::ctrlZ);
    ASSERT_TRUE(terminal_.waitForJobEvent("stopped")) << "Ctrl-Z did not stop the game";
    EXPECT_TRUE(pty::sameModes(terminal_.modes(), withoutEcho_))
        << "the stop changed the modes: the pause's handler outlived it";
    kill(terminal_.game(), SIGCONT);
    ASSERT_TRUE(terminal_.waitForJobEvent("continued"));
    terminal_.type("2\n");
    EXPECT_TRUE(terminal_.waitForOutput(lastParkOption)) << "the line read did not go on";
    EXPECT_TRUE(pty::sameModes(terminal_.modes(), withoutEcho_));
}

struct KeyCase {
    const char* name;
    const char* bytes;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// The answer the terminal must get, whatever the key before it.
std::string reactionToTwo() {
    pty::Start start;
    start.lang = plainLocale;
    return pty::reactionToTwo(start);
}

class KeyAtPause : public testing::TestWithParam<KeyCase> {};

// A byte the pause leaves behind reaches the answer ("5~2" from F5 reads as 5); a byte it takes
// too many is the answer's own. Either way the game reacts to something else than 2.
TEST_P(KeyAtPause, EndsThePauseAndLeavesTheNextAnswerAsTyped) {
    static const std::string reaction = reactionToTwo();
    ASSERT_FALSE(reaction.empty());
    const KeyCase& c = GetParam();
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    reachNamePause(terminal);

    terminal.mark();
    terminal.type(c.bytes);
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked)) << "the key did not end the pause";
    // The question was written after the pause: now the line editor holds the keyboard.
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.mark();
    terminal.type("2\r");
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    const std::string answered = terminal.outputSinceMark();
    EXPECT_NE(answered.find(reaction), std::string::npos) << "the answer was not 2:\n" << answered;
    EXPECT_EQ(answered.find(lastWakingOption, answered.find(wakingQuestionAsked) + 1),
              std::string::npos)
        << "the waking-up question was asked again";
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.type("\x04");
    ASSERT_TRUE(terminal.waitForEnd());
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAtPause,
    testing::Values(KeyCase{"Letter", "x"}, KeyCase{"UmlautInUtf8", "\xc3\xa4"},
                    // U+07FF: the last lead byte of two-byte letters.
                    KeyCase{"LeadDF", "\xdf\xbf"}, KeyCase{"EuroSignInUtf8", "\xe2\x82\xac"},
                    // U+0905 and U+FF21: the first and the last lead byte of three-byte letters.
                    KeyCase{"LeadE0", "\xe0\xa4\x85"}, KeyCase{"LeadEF", "\xef\xbc\xa1"},
                    KeyCase{"Emoji", "\xf0\x9f\x98\x80"}, KeyCase{"LeadF7", "\xf7\xbf\xbf\xbf"},
                    // Letters no character has are keys all the same: U+110000 and a UTF-16
                    // half.
                    KeyCase{"BeyondUnicode", "\xf4\x90\x80\x80"},
                    KeyCase{"Utf16Half", "\xed\xa0\x80"}, KeyCase{"TruncatedEuroSign", "\xe2\x82"},
                    KeyCase{"TruncatedEmoji", "\xf0\x9f"}, KeyCase{"ContinuationByte", "\xbf"},
                    KeyCase{"ByteF8", "\xf8"}, KeyCase{"ByteFF", "\xff"},
                    KeyCase{"LoneEscape", "\x1b"}, KeyCase{"AltX", "\x1bx"},
                    KeyCase{"CutShortCsi", "\x1b["}, KeyCase{"ArrowUp", "\x1b[A"},
                    KeyCase{"ArrowUpApplicationMode", "\x1bOA"}, KeyCase{"F5", "\x1b[15~"},
                    KeyCase{"ShiftF5", "\x1b[15;2~"}, KeyCase{"F1LinuxConsole", "\x1b[[A"},
                    // Delete inside a sequence is no final byte: the key goes on to its '~'.
                    KeyCase{"DeleteInsideASequence", "\x1b[1\x7f~"},
                    // The lowest final byte, and a private parameter byte before the final one.
                    KeyCase{"FinalAtSign", "\x1b[2@"}, KeyCase{"PrivateParameter", "\x1b[?5~"}),
    caseName<KeyCase>);

// A paste is no key press: where it lands at a pause, the pause ends and every pasted key goes
// to the game, the first one too, as from a pipe.
TEST(PasteAtPause, EndsThePauseAndLosesNoKey) {
    static const std::string reaction = reactionToTwo();
    ASSERT_FALSE(reaction.empty());
    Terminal terminal{plainLocale, false};
    reachNamePause(terminal);
    terminal.mark();
    terminal.type("2\r");
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    EXPECT_NE(terminal.outputSinceMark().find(reaction), std::string::npos)
        << "the answer was not 2:\n"
        << terminal.outputSinceMark();
}

} // namespace
