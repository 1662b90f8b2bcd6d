// The built game with its calls of the C library failed or interrupted on purpose (FaultShim.cpp,
// loaded with LD_PRELOAD). What the player must see: after an interruption or a short transfer
// the very same bytes, as if nothing had happened; after a hard error the game's one line on
// standard error, status 1 at once, and the terminal's modes as they were before the game.

#include "GameTexts.hpp"
#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using pty::Ending;
using pty::Terminal;

std::string readFile(const std::string& path) {
    std::ifstream file{path, std::ios::binary};
    return {std::istreambuf_iterator<char>{file}, std::istreambuf_iterator<char>{}};
}

// AddressSanitizer wants its library loaded first; the shim comes before it here, harmlessly.
std::string sanitizerOptions() {
    const char* given = std::getenv("ASAN_OPTIONS");
    std::string options = given == nullptr ? "" : std::string{given} + ":";
    return "ASAN_OPTIONS=" + options + "verify_asan_link_order=0";
}

class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/ulv-faults-XXXXXX";
        directory_ = mkdtemp(pattern) == nullptr ? "" : pattern;
    }
    ~Scratch() {
        for (const char* name : {"/in", "/out", "/err", "/unfired"}) {
            std::remove((directory_ + name).c_str());
        }
        rmdir(directory_.c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    [[nodiscard]] std::string path(const char* name) const { return directory_ + name; }

private:
    std::string directory_;
};

// The faults of one run, and whether each of them happened.
class FaultPlan {
public:
    explicit FaultPlan(std::string faults) : faults_{std::move(faults)} {}

    [[nodiscard]] std::vector<std::string> environment() const {
        return {"LD_PRELOAD=" ULV_FAULT_SHIM, "ULV_FAULTS=" + faults_,
                "ULV_FAULTS_UNFIRED=" + scratch_.path("/unfired"), sanitizerOptions()};
    }

    // The rules that never fired, one a line; empty when every fault happened.
    [[nodiscard]] std::string unfired() const {
        std::ifstream report{scratch_.path("/unfired")};
        if (!report) {
            return "(the game left no report)";
        }
        return {std::istreambuf_iterator<char>{report}, std::istreambuf_iterator<char>{}};
    }

    [[nodiscard]] const Scratch& scratch() const { return scratch_; }

private:
    std::string faults_;
    Scratch scratch_;
};

std::string failureLine(const char* stream, const std::string& reason) {
    return std::string{"ulv: "} + stream + " fehlgeschlagen: " + reason + "\n";
}

std::string outputFailure(const std::string& reason) { return failureLine("Ausgabe", reason); }
std::string inputFailure(const std::string& reason) { return failureLine("Eingabe", reason); }

// The game's words for a broken device, which many cases meet.
const std::string ioError = "Ein-/Ausgabefehler";
// A reason the game has no words of its own for: the C library's text stands in the line.
const std::string invalidArgument = std::strerror(EINVAL);

// ---------------------------------------------------------------------------------------------
// Files and pipes: a golden transcript played with one fault.

struct Played {
    int status = -1;
    std::string output;
    std::string errors;
};

// The transcript's input without its first line, which describes it.
std::string transcriptInput(const std::string& name) {
    const std::string all = readFile(ULV_TRANSCRIPTS "/" + name + ".in");
    return all.substr(all.find('\n') + 1);
}

std::string transcriptOutput(const std::string& name) {
    return readFile(ULV_TRANSCRIPTS "/" + name + ".out");
}

// Plays `input` from a file into files, with the plan's faults.
Played playFromFile(const std::string& input, const FaultPlan& plan) {
    const Scratch& scratch = plan.scratch();
    std::ofstream{scratch.path("/in"), std::ios::binary} << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, scratch.path("/in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, scratch.path("/out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, scratch.path("/err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> environment = plan.environment();
    environment.emplace_back("LANG=C");
    std::vector<char*> pointers;
    for (std::string& variable : environment) {
        pointers.push_back(variable.data());
    }
    pointers.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(ULV_BINARY), nullptr};
    Played played;
    pid_t game = -1;
    if (posix_spawn(&game, ULV_BINARY, &actions, nullptr, arguments, pointers.data()) == 0) {
        waitpid(game, &played.status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    played.output = readFile(scratch.path("/out"));
    played.errors = readFile(scratch.path("/err"));
    return played;
}

std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) {
        return "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended with status " + std::to_string(WEXITSTATUS(status));
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

struct StreamCase {
    const char* name;
    const char* faults;
    // Empty: the run is not to be told from one without the fault. Otherwise the reason the
    // failure line gives, for output or input as `outputFailed` says.
    std::string reason = {};
    bool outputFailed = true;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name << " (" << c.faults << ")"; }

class FaultOnStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(FaultOnStreams, GivesTheSameBytesOrStopsWithTheFailure) {
    const StreamCase& c = GetParam();
    const std::string golden = transcriptOutput("story-shortest");
    const FaultPlan plan{c.faults};
    const Played played = playFromFile(transcriptInput("story-shortest"), plan);
    EXPECT_EQ(plan.unfired(), "") << "these faults never happened";
    if (c.reason.empty()) {
        EXPECT_TRUE(exitedWith(played.status, 0)) << describeStatus(played.status);
        EXPECT_EQ(played.errors, "");
        EXPECT_TRUE(played.output == golden) << "the bytes differ from the transcript's";
        return;
    }
    EXPECT_TRUE(exitedWith(played.status, 1)) << describeStatus(played.status);
    EXPECT_EQ(played.errors, c.outputFailed ? outputFailure(c.reason) : inputFailure(c.reason));
    // What was written before the failure is the transcript's beginning, and no more came.
    EXPECT_LT(played.output.size(), golden.size());
    EXPECT_TRUE(golden.compare(0, played.output.size(), played.output) == 0)
        << "the output before the failure is not the transcript's beginning";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultOnStreams,
    testing::Values(
        // Interrupted, short and refused writes deliver every byte in order.
        StreamCase{"WriteInterrupted", "write@3=EINTR"},
        StreamCase{"EveryWriteShort", "write@1+=short"},
        StreamCase{"WriteRefusedForNow", "write@3=EAGAIN"},
        StreamCase{"WaitForRoomInterrupted", "write@3=EAGAIN;poll.out@1=EINTR"},
        // Writes that fail end the game there, with the common reasons in the game's words.
        StreamCase{"WriteFailsOnAFullDisk", "write@3=ENOSPC", "kein Speicherplatz mehr frei"},
        StreamCase{"WriteFailsWithAnIoError", "write@3=EIO", ioError},
        StreamCase{"WriteFindsTheReaderGone", "write@3=EPIPE", "kein Leser mehr an der Pipe"},
        StreamCase{"FirstWriteFindsTheOutputClosed", "write@1=EBADF", "nicht beschreibbar"},
        StreamCase{"WriteIsNotPermitted", "write@3=EACCES", "keine Berechtigung"},
        StreamCase{"WriteTakesNothing", "write@3=zero", ioError},
        StreamCase{"WaitForRoomFails", "write@3=EAGAIN;poll.out@1=EINVAL", invalidArgument},
        // Interrupted, short and refused reads lose nothing typed ahead.
        StreamCase{"ReadInterrupted", "read@1=EINTR"},
        StreamCase{"EveryReadShort", "read@1+=short"},
        StreamCase{"ReadRefusedForNow", "read@1=EAGAIN"},
        StreamCase{"WaitForInputInterrupted", "read@1=EAGAIN;poll.in@1=EINTR"},
        // Reads that fail end the game there, unlike the end of the input.
        StreamCase{"ReadFailsWithAnIoError", "read@1=EIO", ioError, false},
        StreamCase{"ReadFindsTheInputClosed", "read@1=EBADF", "nicht lesbar", false},
        StreamCase{"ReadFindsADirectory", "read@1=EISDIR", "ist ein Verzeichnis", false},
        StreamCase{"WaitForInputFails", "read@1=EAGAIN;poll.in@1=EINVAL", invalidArgument, false}),
    pty::caseName<StreamCase>);

// ---------------------------------------------------------------------------------------------
// The terminal: the pause, the edited line, the window's size and the signal handlers.

constexpr const char* menuHint = "um einen Men";
using pty::pagePrompt;
// What every page prompt but the narrowest window's begins with.
constexpr const char* anyPagePrompt = "-- weiter";
// The menu's hint on one row, as a terminal that speaks UTF-8 shows it.
constexpr const char* wholeHint = "Dr\xC3\xBC"
                                  "cke den entsprechenden Anfangsbuchstaben, um einen Men\xC3\xBC"
                                  "punkt auszuw\xC3\xA4hlen.";
constexpr const char* quitPrompt = "Enter, um fortzufahren!";
constexpr const char* namePrompt = "Wie lautet dein Name?";
constexpr const char* namePausePrompt = "ENTER, um fortzufahren!";
constexpr const char* wakingQuestionAsked = "2. Geh hinunter zum Essen.\r\n\r\n\r\n";

// `editing`: the line editor reads the answers; otherwise the terminal edits the lines itself
// (TERM=dumb), and only the pauses read the keyboard one byte at a time.
pty::Start startWith(const FaultPlan& plan, bool editing) {
    pty::Start start;
    start.lang = "C";
    start.environment = plan.environment();
    start.environment.emplace_back(editing ? "TERM=xterm" : "TERM=dumb");
    return start;
}

void reachQuitPause(Terminal& terminal) {
    ASSERT_TRUE(terminal.waitForOutput(menuHint)) << terminal.output();
    terminal.type("e\n");
    ASSERT_TRUE(terminal.waitForOutput(quitPrompt)) << terminal.output();
}

void expectStoppedWith(Terminal& terminal, const FaultPlan& plan, const std::string& line) {
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game went on after the failure";
    EXPECT_EQ(plan.unfired(), "") << "these faults never happened";
    EXPECT_EQ(*ending, (Ending{false, 1})) << pty::describe(*ending);
    // The terminal turns the line end into CR LF.
    const std::string shown = line.substr(0, line.size() - 1) + "\r\n";
    EXPECT_NE(terminal.output().find(shown), std::string::npos) << terminal.output();
    EXPECT_TRUE(pty::sameModes(terminal.modes(), terminal.modesBeforeTheGame()))
        << "the terminal was not given back";
}

void expectEndedNormally(Terminal& terminal, const FaultPlan& plan) {
    const auto ending = terminal.waitForEnd();
    ASSERT_TRUE(ending) << "the game did not end";
    EXPECT_EQ(plan.unfired(), "") << "these faults never happened";
    EXPECT_EQ(*ending, (Ending{false, 0})) << pty::describe(*ending);
    EXPECT_EQ(terminal.output().find("fehlgeschlagen"), std::string::npos) << terminal.output();
    EXPECT_TRUE(pty::sameModes(terminal.modes(), terminal.modesBeforeTheGame()));
}

struct PauseCase {
    const char* name;
    const char* faults;
    std::string reason = {}; // empty: the pause works as without the fault
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name << " (" << c.faults << ")"; }

class FaultAtThePause : public testing::TestWithParam<PauseCase> {};

// The quit pause takes an arrow key, three bytes, as one key: nothing of it is left unread.
TEST_P(FaultAtThePause, TakesTheKeyOrStopsWithTheTerminalGivenBack) {
    const PauseCase& c = GetParam();
    const FaultPlan plan{c.faults};
    Terminal terminal{startWith(plan, false)};
    reachQuitPause(terminal);
    if (!c.reason.empty()) {
        terminal.type("\x1b[A");
        expectStoppedWith(terminal, plan, inputFailure(c.reason));
        return;
    }
    ASSERT_TRUE(terminal.waitForModes(true)) << "the pause never took the keyboard";
    EXPECT_TRUE(terminal.keepsWaiting()) << "the pause did not wait for a key";
    terminal.type("\x1b[A");
    expectEndedNormally(terminal, plan);
    EXPECT_EQ(terminal.unreadInput(), "") << "part of the key was left for the shell";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultAtThePause,
    testing::Values(PauseCase{"KeyReadInterrupted", "read.1@1=EINTR"},
                    PauseCase{"KeyReadFails", "read.1@1=EIO", ioError},
                    PauseCase{"ModesReadInterrupted", "tcgetattr@1=EINTR"},
                    PauseCase{"ModesReadFails", "tcgetattr@1=EIO", ioError},
                    PauseCase{"ModesSetInterrupted", "tcsetattr@1=EINTR"},
                    PauseCase{"ModesSetFails", "tcsetattr@1=EIO", ioError},
                    PauseCase{"ModesGivenBackInterrupted", "tcsetattr@2=EINTR"},
                    PauseCase{"ModesGivenBackFail", "tcsetattr@2=EIO", ioError},
                    PauseCase{"WaitForTheRestOfTheKeyInterrupted", "poll.in@1=EINTR"},
                    PauseCase{"WaitForTheRestOfTheKeyFails", "poll.in@1=EINVAL", invalidArgument},
                    // The arrow's second byte: the key's first was read.
                    PauseCase{"RestOfTheKeyReadInterrupted", "read.1@2=EINTR"},
                    PauseCase{"RestOfTheKeyReadFails", "read.1@2=EIO", ioError},
                    // Without its handlers the pause still takes its key and gives the modes
                    // back.
                    PauseCase{"NoSignalHandlerCanBeSet", "sigaction@1+=EINVAL"}),
    pty::caseName<PauseCase>);

struct LineCase {
    const char* name;
    const char* faults;
    std::string reason = {}; // empty: the line is read as without the fault
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name << " (" << c.faults << ")"; }

class FaultInTheLineEditor : public testing::TestWithParam<LineCase> {};

// The menu's answer is read by the line editor, which holds the keyboard in modes of its own.
TEST_P(FaultInTheLineEditor, ReadsTheLineOrStopsWithTheTerminalGivenBack) {
    const LineCase& c = GetParam();
    const FaultPlan plan{c.faults};
    Terminal terminal{startWith(plan, true)};
    ASSERT_TRUE(terminal.waitForOutput(menuHint)) << terminal.output();
    if (!c.reason.empty()) {
        terminal.type("e\n");
        expectStoppedWith(terminal, plan, inputFailure(c.reason));
        return;
    }
    ASSERT_TRUE(terminal.waitForModes(true)) << "the line editor never took the keyboard";
    terminal.type("e\n");
    ASSERT_TRUE(terminal.waitForOutput(quitPrompt)) << terminal.output();
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.type("q");
    expectEndedNormally(terminal, plan);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultInTheLineEditor,
                         testing::Values(LineCase{"WaitForAKeyInterrupted", "ppoll@1=EINTR"},
                                         LineCase{"WaitForAKeyFails", "ppoll@1=EINVAL",
                                                  invalidArgument},
                                         LineCase{"KeyReadInterrupted", "read.1@1=EINTR"},
                                         LineCase{"KeyReadFails", "read.1@1=EIO", ioError},
                                         LineCase{"ModesReadInterrupted", "tcgetattr@1=EINTR"},
                                         LineCase{"ModesReadFails", "tcgetattr@1=EIO", ioError}),
                         pty::caseName<LineCase>);

TEST(FaultOnTheTerminal, AFailedWriteStopsTheGameWithTheTerminalGivenBack) {
    // The first write is the title box, the second the menu; the editor holds no modes then.
    const FaultPlan plan{"write@2=EIO"};
    Terminal terminal{startWith(plan, true)};
    expectStoppedWith(terminal, plan, outputFailure(ioError));
    EXPECT_EQ(terminal.output().find(menuHint), std::string::npos) << "the failed write arrived";
}

// A window whose size cannot be read is one of unknown size: the terminal wraps the lines
// itself, and no page stops them.
TEST(FaultOnTheTerminal, AWindowWhoseSizeCannotBeReadGetsTheLinesUnwrapped) {
    const FaultPlan plan{"ioctl.TIOCGWINSZ@1+=EIO"};
    pty::Start start = startWith(plan, false);
    start.columns = 20;
    start.rows = 5;
    Terminal terminal{start};
    ASSERT_TRUE(terminal.waitForOutput(menuHint)) << terminal.output();
    ASSERT_TRUE(terminal.waitUntilWaiting());
    const std::string menu = terminal.output();
    EXPECT_EQ(menu.find(anyPagePrompt), std::string::npos) << "a page stopped:\n" << menu;
    EXPECT_NE(menu.find(wholeHint), std::string::npos) << "the menu's hint was wrapped:\n" << menu;
}

// Interrupted once, the size is read again: the layout is the same as without the fault.
TEST(FaultOnTheTerminal, AnInterruptedReadOfTheSizeChangesNothing) {
    auto menuOn = [](const std::string& faults) {
        const FaultPlan plan{faults};
        pty::Start start = startWith(plan, false);
        start.columns = 20;
        start.rows = 50;
        Terminal terminal{start};
        EXPECT_TRUE(terminal.waitForOutput(menuHint));
        EXPECT_TRUE(terminal.waitUntilWaiting());
        const std::string menu = terminal.output();
        terminal.type("e\n");
        EXPECT_TRUE(terminal.waitForOutput("fortzufahren!")); // the quit prompt, wrapped
        EXPECT_TRUE(terminal.waitForModes(true));
        terminal.type("q");
        expectEndedNormally(terminal, plan);
        return menu;
    };
    const std::string plain = menuOn("");
    EXPECT_EQ(menuOn("ioctl.TIOCGWINSZ@1=EINTR"), plain);
    EXPECT_EQ(plain.find(wholeHint), std::string::npos)
        << "the hint is not wrapped at 20 columns, so the test shows nothing:\n"
        << plain;
}

// A terminal that cannot say whether keys wait is taken to hold none: the page stops as usual.
// Keys typed ahead that it could have reported would skip the stop.
TEST(FaultOnTheTerminal, TypedKeysThatCannotBeCountedStillLetThePageStop) {
    for (const char* faults : {"ioctl.FIONREAD@1+=EIO", "ioctl.FIONREAD@1=EINTR"}) {
        const FaultPlan plan{faults};
        pty::Start start = startWith(plan, false);
        start.columns = 80;
        start.rows = 12;
        Terminal terminal{start};
        EXPECT_TRUE(terminal.waitForOutput(std::string{pagePrompt}))
            << faults << ": no page stopped:\n"
            << terminal.output();
        EXPECT_TRUE(terminal.waitForModes(true)) << faults << ": the page waits for no key";
        // Page on until the menu's question waits, then leave.
        for (int page = 0; page < 10; ++page) {
            terminal.mark();
            terminal.type("x");
            ASSERT_TRUE(terminal.waitUntilWaiting());
            if (terminal.outputSinceMark().find(pagePrompt) == std::string::npos) {
                break;
            }
        }
        terminal.type("e\n");
        ASSERT_TRUE(terminal.waitForOutput(quitPrompt)) << terminal.output();
        terminal.type("q");
        expectEndedNormally(terminal, plan);
    }
}

// A signal's action that cannot be read is left as it was: one ignored from the start stays
// ignored after the pause, instead of being put back to its default.
TEST(FaultOnTheTerminal, ASignalWhoseActionCannotBeReadIsLeftAsItWas) {
    const FaultPlan plan{"sigaction." + std::to_string(SIGINT) + "@1=EINVAL"};
    pty::Start start = startWith(plan, false);
    start.ignoredSignals = {SIGINT};
    Terminal terminal{start};
    ASSERT_TRUE(terminal.waitForOutput(menuHint));
    terminal.type("s\n");
    ASSERT_TRUE(terminal.waitForOutput(namePrompt));
    terminal.type("Anna\n");
    ASSERT_TRUE(terminal.waitForOutput(namePausePrompt));
    ASSERT_TRUE(terminal.waitForModes(true));
    terminal.type("x");
    ASSERT_TRUE(terminal.waitForOutput(wakingQuestionAsked));
    ASSERT_TRUE(terminal.waitForModes(false));
    terminal.type("\x03");
    EXPECT_TRUE(terminal.keepsWaiting()) << "Ctrl-C ended a game that ignores it";
}

// A stop key whose handler cannot read the pause's modes gives the terminal back all the same,
// and after the continue puts back nothing it did not read: the terminal stays as the shell has
// it, and the pause takes its key at Enter.
TEST(FaultOnTheTerminal, AStopThatCannotReadTheModesLeavesTheShellsModesAfterTheContinue) {
    // The pause reads the modes first, the stop key's handler second.
    const FaultPlan plan{"tcgetattr@2=EIO"};
    pty::Start start = startWith(plan, false);
    start.jobControl = true;
    Terminal terminal{start};
    reachQuitPause(terminal);
    ASSERT_TRUE(terminal.waitForModes(true)) << "the pause never took the keyboard";
    terminal.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(terminal.waitForJobEvent("stopped")) << "Ctrl-Z did not stop the game";
    EXPECT_TRUE(pty::sameModes(terminal.modes(), terminal.modesBeforeTheGame()))
        << "stopped with the terminal raw";
    kill(terminal.game(), SIGCONT);
    ASSERT_TRUE(terminal.waitForJobEvent("continued"));
    EXPECT_TRUE(terminal.keepsWaiting()) << "the pause ended without a key";
    EXPECT_TRUE(pty::sameModes(terminal.modes(), terminal.modesBeforeTheGame()))
        << "the continue put back modes it never read";
    terminal.type("q\n");
    expectEndedNormally(terminal, plan);
}

// After a stop and continue at a page prompt the game writes the prompt again, with the keyboard
// still held for the page's key: when that write fails, the terminal is given back all the same.
TEST(FaultOnTheTerminal, APromptThatCannotBeShownAgainAfterAStopGivesTheTerminalBack) {
    // On 80 x 12 the menu's box is kept together and does not fit below the title's six rows:
    // those six, then the prompt, then the prompt again after the continue.
    const FaultPlan plan{"write@8=EIO"};
    pty::Start start = startWith(plan, false);
    start.columns = 80;
    start.rows = 12;
    start.jobControl = true;
    Terminal terminal{start};
    ASSERT_TRUE(terminal.waitForOutput(pty::pageStop)) << terminal.output();
    // Asleep in the page's read: a stop that came before the read would not interrupt it.
    ASSERT_TRUE(terminal.keepsWaiting()) << "the page waits for no key";
    terminal.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(terminal.waitForJobEvent("stopped")) << "Ctrl-Z did not stop the game";
    kill(terminal.game(), SIGCONT);
    expectStoppedWith(terminal, plan, outputFailure(ioError));
}

// Without the terminal's locale the letters still come in its encoding, and the terminal edits
// the lines itself: a line editor could not take those letters apart.
TEST(FaultOnTheTerminal, WithoutTheLocaleTheLettersStayAndTheTerminalEditsTheLines) {
    struct LocaleCase {
        const char* lang;
        const char* faults;
    };
    for (const LocaleCase& c : {LocaleCase{"C.UTF-8", "setlocale@1+=null"},
                                LocaleCase{"xx_XX.UTF-8", "setlocale.C.UTF-8@1=null"}}) {
        const FaultPlan plan{c.faults};
        pty::Start start = startWith(plan, true);
        start.lang = c.lang;
        Terminal terminal{start};
        ASSERT_TRUE(terminal.waitForOutput(std::string{menuHint} + "\xC3\xBC")) << c.faults;
        ASSERT_TRUE(terminal.waitUntilWaiting());
        EXPECT_FALSE(pty::isRaw(terminal.modes())) << c.faults << ": a line editor took the line";
        terminal.type("e\n");
        ASSERT_TRUE(terminal.waitForOutput(quitPrompt)) << c.faults;
        terminal.type("q");
        expectEndedNormally(terminal, plan);
    }
}

// ---------------------------------------------------------------------------------------------
// The line editor's library: where it is missing, or lacks a call the game needs, the game plays
// on with the terminal's own line editing, as it does on a terminal without a line editor.

// The menu's question waits with the terminal's own modes; the answer typed there is taken, and
// the game ends with the terminal as it was.
void expectTheTerminalEditsTheLines(Terminal& terminal, const FaultPlan& plan) {
    ASSERT_TRUE(terminal.waitForOutput(menuHint)) << terminal.output();
    ASSERT_TRUE(terminal.waitUntilWaiting());
    EXPECT_FALSE(pty::isRaw(terminal.modes())) << "a line editor took the line";
    terminal.type("e\n");
    ASSERT_TRUE(terminal.waitForOutput(quitPrompt)) << terminal.output();
    ASSERT_TRUE(terminal.waitForModes(true)) << "the pause never took the keyboard";
    terminal.type("q");
    expectEndedNormally(terminal, plan);
}

TEST(WithoutTheLineEditor, AMissingLibraryLeavesTheLinesToTheTerminal) {
    // Every name the library goes by on any system.
    const FaultPlan plan{"dlopen@1+=null"};
    Terminal terminal{startWith(plan, true)};
    expectTheTerminalEditsTheLines(terminal, plan);
}

struct LibraryCase {
    const char* name; // the call the library lacks
};

void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.name; }

class WithAnIncompleteLineEditor : public testing::TestWithParam<LibraryCase> {};

// The library is found first, in place of the system's own; what it does export would stop the
// game if it were called.
TEST_P(WithAnIncompleteLineEditor, TheGameLeavesTheLinesToTheTerminal) {
    const FaultPlan plan{""};
    pty::Start start = startWith(plan, true);
    start.environment.push_back(std::string{"LD_LIBRARY_PATH=" ULV_INCOMPLETE_LIBEDITS} +
                                GetParam().name);
    Terminal terminal{start};
    expectTheTerminalEditsTheLines(terminal, plan);
}

INSTANTIATE_TEST_SUITE_P(Lacking, WithAnIncompleteLineEditor,
                         testing::Values(LibraryCase{"el_init"}, LibraryCase{"el_end"},
                                         LibraryCase{"el_set"}, LibraryCase{"el_wset"},
                                         LibraryCase{"el_get"}, LibraryCase{"el_gets"},
                                         LibraryCase{"el_line"}, LibraryCase{"el_cursor"},
                                         LibraryCase{"el_deletestr"}, LibraryCase{"el_resize"},
                                         LibraryCase{"history_init"}, LibraryCase{"history_end"},
                                         LibraryCase{"history"}),
                         pty::caseName<LibraryCase>);

} // namespace
