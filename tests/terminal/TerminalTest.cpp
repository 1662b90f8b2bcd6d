// What only a real terminal shows: pauses read one key without echo and without Enter, and the
// terminal is given back as it was found, whether the game ends, is killed or is stopped.

#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using pty::Ending;
using pty::Terminal;

// A locale every machine has; on a terminal it means UTF-8.
constexpr const char* plainLocale = "C";
constexpr auto quietWhile = 300ms;

// Texts of the game that do not depend on how the story is worded.
constexpr const char* menuHint = "um einen Men";
constexpr const char* quitPrompt = "Enter, um fortzufahren!";
constexpr const char* namePrompt = "Wie lautet dein Name?";
constexpr const char* namePausePrompt = "ENTER, um fortzufahren!";
constexpr const char* lastWakingOption = "2. Geh hinunter zum Essen.";
// The option lines end in a block end; the question reads only after it.
constexpr const char* wakingQuestionAsked = "2. Geh hinunter zum Essen.\r\n\r\n\r\n";
constexpr const char* lastParkOption = "3. Danke, aber kein Interesse.";

template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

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

// After the pause the waking-up question must read the next line whole: a byte left over from
// the key would glue onto the answer, fail it and ask the question again.
void answerWakingUpAndReachThePark(Terminal& terminal) {
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked));
    // The question was written after the pause: now the line editor holds the keyboard.
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.mark();
    terminal.type("2\n");
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    EXPECT_EQ(terminal.outputSinceMark().find(lastWakingOption), std::string::npos)
        << "the waking-up question was asked again: part of the key leaked into the answer";
}

TEST(QuitPause, WaitsForOneKeyWithoutEchoAndGivesTheModesBack) {
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    reachQuitPause(terminal);
    EXPECT_TRUE(terminal.staysRunning(quietWhile)) << "the pause did not wait for a key";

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

struct SignalCase {
    const char* name;
    int signalNumber;
    const char* key; // typed at the keyboard; empty: sent with kill
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalDuringPause : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringPause, GivesTheModesBackAndEndsByThatSignal) {
    const SignalCase& c = GetParam();
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    reachQuitPause(terminal);

    if (*c.key != '\0') {
        terminal.type(c.key);
    } else {
        kill(terminal.game(), c.signalNumber);
    }
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived " << c.name;
    EXPECT_EQ(*ending, (Ending{true, c.signalNumber})) << pty::describe(*ending);
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before)) << "raw mode left behind by " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringPause,
                         testing::Values(SignalCase{"SIGINT", SIGINT, ""},
                                         SignalCase{"CtrlC", SIGINT, "\x03"},
                                         SignalCase{"SIGQUIT", SIGQUIT, ""},
                                         SignalCase{"CtrlBackslash", SIGQUIT, "\x1c"},
                                         SignalCase{"SIGTERM", SIGTERM, ""},
                                         SignalCase{"SIGHUP", SIGHUP, ""}),
                         caseName<SignalCase>);

TEST(StopDuringPause, GivesTheTerminalBackAndWaitsForOneKeyAfterContinue) {
    Terminal terminal{plainLocale, true};
    const termios& before = terminal.modesBeforeTheGame();
    reachNamePause(terminal);

    terminal.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(terminal.waitForJobEvent("stopped")) << "Ctrl-Z did not stop the game";
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before)) << "stopped with the terminal raw";

    kill(terminal.game(), SIGCONT);
    ASSERT_TRUE(terminal.waitForJobEvent("continued"));
    ASSERT_TRUE(terminal.waitForModes(true)) << "the pause did not take the keyboard again";
    EXPECT_TRUE(terminal.staysRunning(quietWhile));
    EXPECT_EQ(terminal.output().find(lastWakingOption), std::string::npos)
        << "the pause ended without a key";

    terminal.mark();
    terminal.type("#");
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked)) << "one key did not end the pause";
    EXPECT_EQ(terminal.outputSinceMark().find('#'), std::string::npos) << "the key was echoed";

    // The next answer is line input again: echoed, and only read at Enter.
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.mark();
    terminal.type("2");
    EXPECT_TRUE(terminal.waitForOutput("2")) << "the answer was not echoed";
    EXPECT_TRUE(terminal.staysRunning(quietWhile));
    EXPECT_EQ(terminal.outputSinceMark(), "2") << "the answer was read before Enter";
    terminal.type("\n");
    EXPECT_TRUE(terminal.waitForOutput(lastParkOption));
}

struct KeyCase {
    const char* name;
    const char* bytes;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class MultiByteKeyAtPause : public testing::TestWithParam<KeyCase> {};

TEST_P(MultiByteKeyAtPause, LeaksNothingIntoTheNextAnswer) {
    Terminal terminal{plainLocale, false};
    const termios& before = terminal.modesBeforeTheGame();
    reachNamePause(terminal);

    terminal.mark();
    terminal.type(GetParam().bytes);
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked)) << "the key did not end the pause";
    answerWakingUpAndReachThePark(terminal);
    // The line editor holds the keyboard at the question; the modes tell once the game is over.
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.type("\x04");
    ASSERT_TRUE(terminal.waitForEnd());
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MultiByteKeyAtPause,
    testing::Values(KeyCase{"UmlautInUtf8", "\xc3\xa4"}, KeyCase{"EuroSignInUtf8", "\xe2\x82\xac"},
                    KeyCase{"ArrowUp", "\x1b[A"}, KeyCase{"ArrowUpApplicationMode", "\x1bOA"},
                    KeyCase{"F5", "\x1b[15~"}, KeyCase{"ShiftF5", "\x1b[15;2~"}),
    caseName<KeyCase>);

} // namespace
