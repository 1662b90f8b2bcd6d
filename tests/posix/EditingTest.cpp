// The answer line on a terminal: edited with the keys a player expects, given back to the shell
// as it was found at every ending, and a name that cannot take over the screen.

#include "GameTexts.hpp"
#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using pty::caseName;
using pty::Ending;
using pty::lastParkOption;
using pty::lastWakingOption;
using pty::SignalCase;
using pty::Start;
using pty::Terminal;
using pty::typeWhenWaiting;

constexpr const char* utf8Locale = "C.UTF-8";

// Texts of the game that do not depend on how the story is worded.
constexpr const char* weaponStatus = "Du hast jetzt eine Waffe mit der St";

Start onUtf8(bool jobControl = false) {
    Start start;
    start.lang = utf8Locale;
    start.jobControl = jobControl;
    return start;
}

std::size_t count(const std::string& text, std::string_view needle) {
    std::size_t found = 0;
    for (auto at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size())) {
        ++found;
    }
    return found;
}

void reachWakingQuestion(Terminal& terminal) {
    for (const char* keys : {"s\r", "Anna\r", "\r"}) {
        typeWhenWaiting(terminal, keys);
    }
    ASSERT_TRUE(terminal.waitForOutput(lastWakingOption));
    ASSERT_TRUE(terminal.waitUntilWaiting());
}

// Wording may change; this stays true.
std::string reactionToTwo() { return pty::reactionToTwo(onUtf8()); }

struct EditCase {
    const char* name;
    const char* keys;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditedAnswer : public testing::TestWithParam<EditCase> {};

// Each key sequence leaves "2" or "02"; where a key did nothing, the line holds another number,
// which is no listed answer and gets no reaction.
TEST_P(EditedAnswer, IsTheLineAsEditedNotAsTyped) {
    static const std::string reaction = reactionToTwo();
    ASSERT_FALSE(reaction.empty());
    Terminal terminal{onUtf8()};
    reachWakingQuestion(terminal);
    terminal.mark();
    terminal.type(GetParam().keys);
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    EXPECT_NE(terminal.outputSinceMark().find(reaction), std::string::npos)
        << "the answer was not 2:\n"
        << terminal.outputSinceMark();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditedAnswer,
    testing::Values(EditCase{"LeftThenBackspace", "12\x1b[D\x7f\r"},
                    EditCase{"HomeThenDigit", "2\x1b[H0\r"},
                    EditCase{"HomeInApplicationMode", "2\x1bOH0\r"},
                    EditCase{"HomeThenEnd", "0\x1b[H\x1b[F2\r"},
                    EditCase{"RightAfterLeft", "92\x1b[D\x1b[D\x1b[C\x7f\r"},
                    EditCase{"DeleteUnderTheCursor", "92\x1b[D\x1b[D\x1b[3~\r"},
                    EditCase{"CtrlDDeletesUnderTheCursor", "92\x1b[D\x1b[D\x04\r"},
                    // At the end of a line that holds something, Ctrl-D neither ends the input
                    // nor takes the letter before it.
                    EditCase{"CtrlDAtTheEndOfTheLineDoesNothing", "2\x04\r"}),
    caseName<EditCase>);

// The keys as the common terminals send them, whatever TERM says: VT220's numbered keys (also
// the Linux console's and PuTTY's), xterm's in both cursor modes with and without modifiers, and
// rxvt's. Each leaves "2" or "02" only if it edits as it should; a key that edits nothing comes
// first, so that anything it typed would spoil the number.
struct KeyCase {
    const char* name;
    const char* keys;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

constexpr KeyCase editingKeys[] = {
    {"LeftVt", "12\x1b[D\x7f\r"},
    {"LeftApplication", "12\x1bOD\x7f\r"},
    {"LeftWithCtrl", "12\x1b[1;5D\x7f\r"},
    {"LeftRxvtShift", "12\x1b[d\x7f\r"},
    {"LeftRxvtCtrl", "12\x1bOd\x7f\r"},
    {"RightVt", "92\x1b[D\x1b[D\x1b[C\x7f\r"},
    {"RightApplication", "92\x1b[D\x1b[D\x1bOC\x7f\r"},
    {"HomeXterm", "2\x1b[H0\r"},
    {"HomeApplication", "2\x1bOH0\r"},
    {"HomeVt220", "2\x1b[1~0\r"},
    {"HomeRxvt", "2\x1b[7~0\r"},
    {"HomeWithCtrl", "2\x1b[1;5H0\r"},
    {"HomeRxvtCtrl", "2\x1b[7^0\r"},
    {"HomeRxvtShift", "2\x1b[7$0\r"},
    {"EndXterm", "0\x1b[H\x1b[F2\r"},
    {"EndApplication", "0\x1b[H\x1bOF2\r"},
    {"EndVt220", "0\x1b[H\x1b[4~2\r"},
    {"EndRxvt", "0\x1b[H\x1b[8~2\r"},
    {"DeleteVt220", "92\x1b[D\x1b[D\x1b[3~\r"},
    {"DeleteWithCtrl", "92\x1b[D\x1b[D\x1b[3;5~\r"},
    {"DeleteAtTheEndDoesNothing", "2\x1b[3~\r"},
    {"Insert", "\x1b[2~2\r"},
    {"PageUp", "\x1b[5~2\r"},
    {"PageDown", "\x1b[6~2\r"},
    {"PageUpRxvtShift", "\x1b[5$2\r"},
    {"F1Application", "\x1bOP2\r"},
    {"F1LinuxConsole", "\x1b[[A2\r"},
    {"F5", "\x1b[15~2\r"},
    {"F1WithShift", "\x1b[1;2P2\r"},
    {"ShiftTab", "\x1b[Z2\r"},
};

class EditingKey : public testing::TestWithParam<std::tuple<KeyCase, const char*>> {};

TEST_P(EditingKey, EditsTheLineAndTypesNothing) {
    static const std::string reaction = reactionToTwo();
    ASSERT_FALSE(reaction.empty());
    const auto& [key, term] = GetParam();
    Start start = onUtf8();
    start.environment = {std::string{"TERM="} + term};
    Terminal terminal{start};
    reachWakingQuestion(terminal);
    terminal.mark();
    terminal.type(key.keys);
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    EXPECT_NE(terminal.outputSinceMark().find(reaction), std::string::npos)
        << "the answer was not 2:\n"
        << terminal.outputSinceMark();
}

std::string keyAndTerm(const testing::TestParamInfo<std::tuple<KeyCase, const char*>>& info) {
    std::string term = std::get<1>(info.param);
    std::replace(term.begin(), term.end(), '-', '_');
    return std::string{std::get<0>(info.param).name} + "_" + term;
}

INSTANTIATE_TEST_SUITE_P(Keys, EditingKey,
                         testing::Combine(testing::ValuesIn(editingKeys),
                                          testing::Values("xterm-256color", "linux", "rxvt",
                                                          "screen")),
                         keyAndTerm);

TEST(EditedAnswer, UpRecallsTheLastAnswerOfThisRun) {
    Terminal terminal{onUtf8()};
    reachWakingQuestion(terminal);
    // The errand with the reward, into the town and to the smith, where the axe costs 55.
    for (const char* keys : {"2\r", "3\r", "1\r", "5\r", "1\r", "4\r", "2\r", "1\r"}) {
        typeWhenWaiting(terminal, keys);
    }
    ASSERT_TRUE(terminal.waitForOutput(weaponStatus));
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.mark();
    terminal.type("\x1b[A\r");
    ASSERT_TRUE(terminal.waitForOutput(weaponStatus)) << "Up did not bring back the axe's 1";
    EXPECT_EQ(count(terminal.output(), weaponStatus), 2U);
}

// A line of blanks answers nothing, and Up passes over it to the answer before.
TEST(EditedAnswer, UpPassesOverALineOfBlanks) {
    Terminal terminal{onUtf8()};
    reachWakingQuestion(terminal);
    typeWhenWaiting(terminal, "xyz\r");
    typeWhenWaiting(terminal, "   \r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.mark();
    terminal.type("\x1b[A");
    EXPECT_TRUE(terminal.waitForOutput("xyz"))
        << "Up brought back something else: " << testing::PrintToString(terminal.outputSinceMark());
}

// The history keeps the last 200 lines. Lines that are no number are asked again, so all go in
// at one question: the first is the one that falls out, the second the oldest kept.
TEST(EditedAnswer, UpGoesBackTwoHundredLinesAndNoFurther) {
    Terminal terminal{onUtf8()};
    reachWakingQuestion(terminal);
    std::string lines = "111111\r222222\r";
    for (int line = 3; line <= 201; ++line) {
        lines += "x\r";
    }
    terminal.type(lines);
    ASSERT_TRUE(terminal.waitUntilWaiting());
    std::string up;
    for (int step = 1; step < 200; ++step) {
        up += "\x1b[A";
    }
    terminal.type(up);
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.mark();
    terminal.type("\x1b[A");
    EXPECT_TRUE(terminal.waitForOutput("222222")) << "the 200th line back is not the second one";
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.mark();
    terminal.type("\x1b[A");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    EXPECT_EQ(terminal.outputSinceMark().find("111"), std::string::npos)
        << "the history kept more than 200 lines";
}

// A window made narrower while a question waits: the line editor must know that a long answer
// now takes two rows, and go up a row to reach its start. Also when the game was started with
// the resize signal ignored, which by default is dropped anyway.
class WindowResizedAtAQuestion : public testing::TestWithParam<bool> {};

TEST_P(WindowResizedAtAQuestion, IsFollowedByTheLineEditor) {
    Start start = onUtf8();
    start.columns = 80;
    start.rows = 24;
    if (GetParam()) {
        start.ignoredSignals = {SIGWINCH};
    }
    Terminal terminal{start};
    reachWakingQuestion(terminal);
    // Twice: the game must still hear of the second resize.
    for (const int columns : {20, 10}) {
        ASSERT_TRUE(terminal.waitUntilWaiting());
        terminal.resize(static_cast<unsigned short>(columns), 24);
        ASSERT_TRUE(terminal.waitUntilWaiting());
    }
    terminal.type("123456789012345");
    ASSERT_TRUE(terminal.waitForOutput("345"));
    terminal.mark();
    terminal.type("\x1b[H"); // Home
    ASSERT_TRUE(terminal.waitUntilWaiting());
    EXPECT_NE(terminal.outputSinceMark().find("\x1b[A"), std::string::npos)
        << "Home did not go up to the answer's first row: "
        << testing::PrintToString(terminal.outputSinceMark());
}

INSTANTIATE_TEST_SUITE_P(SignalIgnoredAtStart, WindowResizedAtAQuestion, testing::Bool());

TEST(EditedAnswer, BackspaceTakesAWholeLetterFromTheName) {
    Terminal terminal{onUtf8()};
    typeWhenWaiting(terminal, "s\r");
    typeWhenWaiting(terminal, "Ann\xc3\xa4\x7f"
                              "a\r");
    EXPECT_TRUE(terminal.waitForOutput("Willkommen, Anna!")) << terminal.output();
}

TEST(EditedAnswer, CtrlDOnAnEmptyLineEndsTheGameAndGivesTheTerminalBack) {
    Terminal terminal{onUtf8()};
    const termios& before = terminal.modesBeforeTheGame();
    reachWakingQuestion(terminal);
    terminal.mark();
    terminal.type("\x04");
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "Ctrl-D did not end the input";
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
    EXPECT_EQ(terminal.outputSinceMark(), "");
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before));
}

// TERM=dumb, an empty TERM and none at all: the game knows of no way to move the cursor.
class UnknownTerminal : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UnknownTerminal, EditsTheLineItself) {
    Start start = onUtf8();
    start.environment = GetParam();
    Terminal terminal{start};
    ASSERT_TRUE(terminal.waitForOutput("um einen Men"));
    terminal.type("s\r");
    ASSERT_TRUE(terminal.waitForOutput("Wie lautet dein Name?"));
    EXPECT_TRUE(terminal.keepsWaiting());
    EXPECT_FALSE(pty::isRaw(terminal.modes())) << "the game took the line from the terminal";
    terminal.type("Anna\r");
    EXPECT_TRUE(terminal.waitForOutput("Willkommen, Anna!"));
}

INSTANTIATE_TEST_SUITE_P(Term, UnknownTerminal,
                         testing::Values(std::vector<std::string>{"TERM=dumb"},
                                         std::vector<std::string>{"TERM="},
                                         std::vector<std::string>{}));

// Half an answer, while the line editor holds the keyboard.
void typeHalfAnAnswer(Terminal& terminal) {
    ASSERT_NO_FATAL_FAILURE(reachWakingQuestion(terminal));
    terminal.mark();
    terminal.type("1");
    ASSERT_TRUE(terminal.waitForOutput("1"));
    // The editor shows the letter before it asks for the next: a signal is sent only once it
    // waits again, with the letter counted as the row's.
    ASSERT_TRUE(terminal.waitUntilWaiting());
}

class SignalAtAQuestion : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalAtAQuestion, GivesTheModesBackAndEndsByThatSignal) {
    const SignalCase& c = GetParam();
    Terminal terminal{onUtf8()};
    const termios& before = terminal.modesBeforeTheGame();
    typeHalfAnAnswer(terminal);
    pty::send(terminal, c);
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived " << c.name;
    EXPECT_EQ(*ending, (Ending{true, c.signalNumber})) << pty::describe(*ending);
    EXPECT_TRUE(pty::sameModes(terminal.modes(), before)) << "raw mode left behind by " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtAQuestion,
                         testing::Values(pty::ctrlC, pty::ctrlBackslash), caseName<SignalCase>);

struct SignalRowCase {
    SignalCase signal;
    // The row the game leaves the shell: the shell ends it itself after Ctrl-C, but writes its
    // word for the others ("Quit", "Terminated") where the cursor stands.
    const char* rowLeft;
};

void PrintTo(const SignalRowCase& c, std::ostream* out) { *out << c.signal.name; }

class SignalAtAHalfTypedAnswer : public testing::TestWithParam<SignalRowCase> {};

TEST_P(SignalAtAHalfTypedAnswer, LeavesTheShellACleanRow) {
    const SignalRowCase& c = GetParam();
    Terminal terminal{onUtf8()};
    typeHalfAnAnswer(terminal);
    pty::send(terminal, c.signal);
    ASSERT_TRUE(terminal.waitForEnd()) << "the game outlived " << c.signal.name;
    EXPECT_EQ(pty::rowUnderTheCursor(terminal.output()), c.rowLeft)
        << testing::PrintToString(terminal.outputSinceMark());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtAHalfTypedAnswer,
                         testing::Values(SignalRowCase{pty::ctrlC, "1"},
                                         SignalRowCase{pty::ctrlBackslash, ""},
                                         SignalRowCase{{"SIGTERM", SIGTERM}, ""}),
                         [](const testing::TestParamInfo<SignalRowCase>& tested) {
                             return std::string{tested.param.signal.name};
                         });

class IgnoredSignalAtAQuestion : public testing::TestWithParam<SignalCase> {};

// Started with the signal ignored (nohup, a script's `&`): it must stay ignored, and the line is
// still being edited. The game runs as a job of a shell, where a stop key would really stop it.
TEST_P(IgnoredSignalAtAQuestion, LeavesTheLineBeingEdited) {
    static const std::string reaction = reactionToTwo();
    const SignalCase& c = GetParam();
    Start start = onUtf8(true);
    start.ignoredSignals = {c.signalNumber};
    Terminal terminal{start};
    typeHalfAnAnswer(terminal);
    pty::send(terminal, c);
    EXPECT_TRUE(terminal.keepsWaiting()) << "an ignored " << c.name << " ended it";
    // The 1 goes, a 2 takes its place.
    terminal.mark();
    terminal.type("\x7f"
                  "2\r");
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    EXPECT_NE(terminal.outputSinceMark().find(reaction), std::string::npos)
        << "the answer was not 2:\n"
        << terminal.outputSinceMark();
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignalAtAQuestion,
                         testing::Values(pty::ctrlC, pty::ctrlBackslash, pty::ctrlZ),
                         caseName<SignalCase>);

// The line's read finds the terminal gone, which no player typed: the game ends with its failed
// input, SIGHUP ignored or not. A resize before interrupts the wait once, which must not make
// the read at the end look interrupted too, by the error number the interruption left standing.
// With SIGHUP caught the game may learn of the hang-up from the signal or from the read first.
// Ctrl-D on an empty line is the end of the input, whoever edits the line.
struct LineEndCase {
    const char* name;
    std::vector<std::string> environment;
    bool hangUp;
    std::vector<int> ignoredSignals;
    std::vector<Ending> endings;
};

void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class EndAtAQuestion : public testing::TestWithParam<LineEndCase> {};

TEST_P(EndAtAQuestion, IsAFailureOnlyWhereTheTerminalWentAway) {
    const LineEndCase& c = GetParam();
    Start start = onUtf8();
    start.environment = c.environment;
    start.ignoredSignals = c.ignoredSignals;
    Terminal terminal{start};
    ASSERT_NO_FATAL_FAILURE(reachWakingQuestion(terminal));
    terminal.resize(40, 12);
    ASSERT_TRUE(terminal.waitUntilWaiting());
    if (c.hangUp) {
        terminal.hangUp();
    } else {
        terminal.type("\x04");
    }
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived its input";
    EXPECT_NE(std::find(c.endings.begin(), c.endings.end(), *ending), c.endings.end())
        << pty::describe(*ending);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EndAtAQuestion,
    testing::Values(
        LineEndCase{"HangUpSighupIgnored", {"TERM=xterm"}, true, {SIGHUP}, {{false, 1}}},
        LineEndCase{"HangUp", {"TERM=xterm"}, true, {}, {{true, SIGHUP}, {false, 1}}},
        LineEndCase{"HangUpSighupIgnoredOwnEditing", {"TERM=dumb"}, true, {SIGHUP}, {{false, 1}}},
        LineEndCase{"CtrlDOwnEditing", {"TERM=dumb"}, false, {}, {{false, 0}}},
        LineEndCase{"CtrlDSighupIgnored", {"TERM=xterm"}, false, {SIGHUP}, {{false, 0}}}),
    caseName<LineEndCase>);

// A signal for the game alone stays the game's: a handler that passed it on to the whole
// process group would end or disturb the script or pipeline the game runs in.
TEST(SignalAtAQuestion, ReachesNoOtherProcessInTheGamesGroup) {
    Start start = onUtf8(true);
    start.bystander = true;
    Terminal terminal{start};
    typeHalfAnAnswer(terminal);
    kill(terminal.game(), SIGWINCH);
    EXPECT_TRUE(terminal.keepsWaiting());
    kill(terminal.game(), SIGTERM);
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game outlived SIGTERM";
    EXPECT_EQ(*ending, (Ending{true, SIGTERM})) << pty::describe(*ending);
    EXPECT_EQ(terminal.signalsTheBystanderReceived(), std::vector<int>{}) << terminal.jobEvents();
}

TEST(StopAtAQuestion, GivesTheTerminalBackAndShowsTheLineAgainAfterContinue) {
    static const std::string reaction = reactionToTwo();
    Terminal terminal{onUtf8(true)};
    const termios& before = terminal.modesBeforeTheGame();
    reachWakingQuestion(terminal);
    terminal.mark();
    terminal.type("2");
    // Read before the stop key, which throws away what the game has not read yet.
    ASSERT_TRUE(terminal.waitForOutput("2"));
    // Twice in one line: the second stop must be handled like the first.
    for (int stop = 0; stop < 2; ++stop) {
        pty::send(terminal, pty::ctrlZ);
        ASSERT_TRUE(terminal.waitForJobEvent("stopped")) << "Ctrl-Z did not stop the game";
        EXPECT_TRUE(pty::sameModes(terminal.modes(), before)) << "stopped with the terminal raw";
        terminal.mark();
        kill(terminal.game(), SIGCONT);
        ASSERT_TRUE(terminal.waitForJobEvent("continued"));
        ASSERT_TRUE(terminal.waitForModes(true)) << "the line editor did not take the keyboard";
        EXPECT_TRUE(terminal.waitForOutput("2"))
            << "the line being typed was not shown again: "
            << testing::PrintToString(terminal.outputSinceMark());
    }
    // Shown again once, not at every key after.
    terminal.mark();
    terminal.type("3");
    ASSERT_TRUE(terminal.waitForOutput("3"));
    EXPECT_TRUE(terminal.keepsWaiting());
    EXPECT_EQ(terminal.outputSinceMark(), "3");
    terminal.mark();
    terminal.type("\x7f\r");
    ASSERT_TRUE(terminal.waitForOutput(lastParkOption)) << terminal.outputSinceMark();
    EXPECT_NE(terminal.outputSinceMark().find(reaction), std::string::npos)
        << "the line typed before the stop was lost";
}

// Ctrl-V takes the next key as it is: the only way to type an escape into a name.
TEST(Name, WithAnEscapeSequenceIsShownHarmlessOnATerminalAndAsTypedOnAPipe) {
    Terminal terminal{onUtf8()};
    typeWhenWaiting(terminal, "s\r");
    typeWhenWaiting(terminal, "\x16\x1b[7mRot\r");
    ASSERT_TRUE(terminal.waitForOutput("Willkommen, ?[7mRot!")) << terminal.output();
    EXPECT_EQ(terminal.output().find("\x1b[7m"), std::string::npos);

    const std::string pipe = pty::playOnPipes(onUtf8(), "s\n\x1b[7mRot\n");
    EXPECT_NE(pipe.find("Willkommen, \x1b[7mRot!"), std::string::npos) << pipe;
}

struct TypedNameCase {
    const char* name;
    const char* keys;
    const char* shown;
    // Each key once the game waits for the next, as typed by hand; otherwise in one write, as
    // pasted.
    bool keyByKey;
};

void PrintTo(const TypedNameCase& c, std::ostream* out) { *out << c.name; }

class TypedName : public testing::TestWithParam<TypedNameCase> {};

// What the line shows is the name: a sequence that is no key loses nothing to the editor and
// rings no bell, its control character shown as where the terminal edits the line itself, while
// the keys that edit still edit.
TEST_P(TypedName, KeepsEveryCharacterTheLineShows) {
    const TypedNameCase& c = GetParam();
    Terminal terminal{onUtf8()};
    typeWhenWaiting(terminal, "s\r");
    ASSERT_TRUE(terminal.waitUntilWaiting());
    terminal.mark();
    if (c.keyByKey) {
        for (const char* key = c.keys; *key != '\0'; ++key) {
            typeWhenWaiting(terminal, std::string_view{key, 1});
        }
    } else {
        terminal.type(c.keys);
    }
    typeWhenWaiting(terminal, "\r");
    const std::string welcome = std::string{"Willkommen, "} + c.shown + "!";
    ASSERT_TRUE(terminal.waitForOutput(welcome)) << testing::PrintToString(terminal.output());
    const std::string line = terminal.outputSinceMark();
    EXPECT_EQ(line.find('\a'), std::string::npos) << "the editor rang the bell";
    if (std::string_view{c.keys}.find("\x1b[D") != std::string_view::npos) {
        return;
    }
    EXPECT_TRUE(line.starts_with(std::string{c.shown} + "\r\n"))
        << "the line showed " << testing::PrintToString(line);

    Start dumb = onUtf8();
    dumb.environment = {"TERM=dumb"};
    Terminal byTheTerminal{dumb};
    typeWhenWaiting(byTheTerminal, "s\r");
    typeWhenWaiting(byTheTerminal, std::string{c.keys} + "\r");
    EXPECT_TRUE(byTheTerminal.waitForOutput(welcome))
        << "where the terminal edits the line: " << testing::PrintToString(byTheTerminal.output());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedName,
    testing::Values(TypedNameCase{"ColourPasted", "\x1b[31mRot", "?[31mRot", false},
                    TypedNameCase{"ColourTypedByHand", "\x1b[31mRot", "?[31mRot", true},
                    TypedNameCase{"ClearScreenPasted", "Rot\x1b[2J", "Rot?[2J", false},
                    TypedNameCase{"EscapeThenLetter", "X\x1bY", "X?Y", false},
                    TypedNameCase{"EscapeCutShortByAnother", "\x1b[3\x1b[31mRot", "?[3?[31mRot",
                                  false},
                    TypedNameCase{"Bell",
                                  "A\x07"
                                  "B",
                                  "A?B", false},
                    TypedNameCase{"OtherUnboundControls",
                                  "A\x1e\x1f"
                                  "B",
                                  "A??B", false},
                    TypedNameCase{"ArrowStillEdits", "Ab\x1b[DX", "AXb", false},
                    TypedNameCase{"ArrowTypedByHandStillEdits", "Ab\x1b[DX", "AXb", true}),
    caseName<TypedNameCase>);

// A value that no character has is a letter the line cannot show, as a byte that is no letter:
// the editor shows it as "?" and works on it like any, here swapping it with the letter before
// (Ctrl-T), which on such a value used to abort the game.
struct UnshownLetterCase {
    const char* name;
    const char* bytes;
};

void PrintTo(const UnshownLetterCase& c, std::ostream* out) { *out << c.name; }

class LetterTheLineCannotShow : public testing::TestWithParam<UnshownLetterCase> {};

TEST_P(LetterTheLineCannotShow, IsAQuestionMarkTheEditorWorksOn) {
    Terminal terminal{onUtf8()};
    typeWhenWaiting(terminal, "s\r");
    typeWhenWaiting(terminal, std::string{"x"} + GetParam().bytes + "\x14\r");
    ASSERT_TRUE(terminal.waitForOutput("Willkommen, ?x!"))
        << testing::PrintToString(terminal.output());
    typeWhenWaiting(terminal, "\r");
    ASSERT_TRUE(terminal.waitForOutput(lastWakingOption));
    typeWhenWaiting(terminal, "\x04");
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending);
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LetterTheLineCannotShow,
    testing::Values(UnshownLetterCase{"OldSixByteForm", "\xfc\xb2\xa3\xbf\x95\xb6"},
                    UnshownLetterCase{"OldFiveByteForm", "\xf8\x88\x80\x80\x80"},
                    UnshownLetterCase{"BeyondUnicode", "\xf4\x90\x80\x80"},
                    UnshownLetterCase{"HighestFourByteForm", "\xf7\xbf\xbf\xbf"},
                    UnshownLetterCase{"Utf16Half", "\xed\xa0\x80"}),
    caseName<UnshownLetterCase>);

} // namespace
