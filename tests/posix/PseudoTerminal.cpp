#include "PseudoTerminal.hpp"

#include "WaitingCall.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pty {

namespace {

constexpr std::chrono::milliseconds pollStep{10};
constexpr std::chrono::milliseconds quietOfAWaitingGame{2};

// What the game gets to see of the test's environment: its locale, and the sanitizers' options
// when the suite runs under them.
std::vector<std::string> gameEnvironment(const Start& start) {
    std::vector<std::string> environment = start.environment;
    environment.push_back("LANG=" + start.lang);
    environment.push_back("PATH=/usr/bin:/bin");
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string{name} + "=" + value);
        }
    }
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the forked child: becomes a session leader with the pseudo-terminal as its controlling
// terminal and its standard streams.
void takeTerminalAsSessionLeader(const char* slaveName) {
    if (setsid() < 0) {
        _exit(126);
    }
    const int terminal = open(slaveName, O_RDWR);
    if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) < 0) {
        _exit(126);
    }
    for (int stream = 0; stream <= 2; ++stream) {
        dup2(terminal, stream);
    }
    if (terminal > 2) {
        close(terminal);
    }
}

// The game starts as from an interactive shell: default signal actions even when the suite runs
// as a background job, whose shell ignores SIGINT and SIGQUIT. SIGQUIT's default action dumps
// core, and a test has no use for that file.
void prepareForExec(const std::vector<int>& ignoredSignals) {
    for (const int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE}) {
        std::signal(signalNumber, SIG_DFL);
    }
    for (const int signalNumber : ignoredSignals) {
        std::signal(signalNumber, SIG_IGN);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    sigset_t nothing;
    sigemptyset(&nothing);
    sigprocmask(SIG_SETMASK, &nothing, nullptr);
}

[[noreturn]] void execGame(char* const* environment, const std::vector<int>& ignoredSignals) {
    prepareForExec(ignoredSignals);
    char* const arguments[] = {const_cast<char*>(ULV_BINARY), nullptr};
    execve(ULV_BINARY, arguments, environment);
    _exit(127);
}

void report(int events, const char* format, int value) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, format, value);
    if (length > 0 && write(events, line, static_cast<std::size_t>(length)) < 0) {
        _exit(125);
    }
}

// Sits in the game's process group and reports on `events` every signal that reaches it. At
// SIGUSR1 it also reports what is still pending, then "bystander done": everything sent to it
// before is in the report by then. It outlives the game, to be asked after the game's end, but
// not a test that never kills it.
[[noreturn]] void watchAsBystander(int events) {
    // The kernel sends SIGHUP to the foreground group when the session's leader ends, which
    // the job-control parent does after the game.
    std::signal(SIGHUP, SIG_IGN);
    sigset_t watched;
    sigemptyset(&watched);
    for (const int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGCONT, SIGWINCH, SIGUSR1}) {
        sigaddset(&watched, signalNumber);
    }
    sigprocmask(SIG_BLOCK, &watched, nullptr);
    const timespec lifetime{60, 0};
    for (;;) {
        const int received = sigtimedwait(&watched, nullptr, &lifetime);
        if (received < 0) {
            _exit(0);
        }
        if (received != SIGUSR1) {
            report(events, "bystander received %d\n", received);
            continue;
        }
        const timespec noWait{0, 0};
        for (int pending = sigtimedwait(&watched, nullptr, &noWait); pending > 0;
             pending = sigtimedwait(&watched, nullptr, &noWait)) {
            report(events, "bystander received %d\n", pending);
        }
        report(events, "bystander done %d\n", 0);
    }
}

// The shell's part in job control, reduced to what the test needs: the game in its own
// foreground process group, and every stop, continue and end reported on `events`.
[[noreturn]] void runGameAsJob(char* const* environment, const Start& start, int events) {
    const pid_t game = fork();
    if (game == 0) {
        setpgid(0, 0);
        // Taking the foreground from a background group would stop the game on SIGTTOU.
        std::signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        std::signal(SIGTTOU, SIG_DFL);
        if (start.bystander) {
            const pid_t bystander = fork();
            if (bystander == 0) {
                watchAsBystander(events);
            }
            report(events, "bystander pid %d\n", bystander);
        }
        execGame(environment, start.ignoredSignals);
    }
    setpgid(game, game);
    report(events, "pid %d\n", game);
    for (;;) {
        int status = 0;
        if (waitpid(game, &status, WUNTRACED | WCONTINUED) < 0) {
            if (errno == EINTR) {
                continue;
            }
            _exit(124);
        }
        if (WIFSTOPPED(status)) {
            report(events, "stopped %d\n", WSTOPSIG(status));
        } else if (WIFCONTINUED(status)) {
            report(events, "continued %d\n", 0);
        } else if (WIFEXITED(status)) {
            report(events, "exited %d\n", WEXITSTATUS(status));
            _exit(0);
        } else if (WIFSIGNALED(status)) {
            report(events, "signaled %d\n", WTERMSIG(status));
            _exit(0);
        }
    }
}

std::optional<Ending> endingInJobLog(const std::string& log) {
    int code = 0;
    for (const char* const format : {"exited %d", "signaled %d"}) {
        const std::string_view word{format, std::strlen(format) - 3};
        const auto at = log.find(word);
        if (at != std::string::npos && std::sscanf(log.c_str() + at, format, &code) == 1) {
            return Ending{word == "signaled", code};
        }
    }
    return std::nullopt;
}

// A second pseudo-terminal: its slave for the game's standard input, its master for `type`.
void openAnotherTerminal(int (&ends)[2]) {
    ends[1] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ends[1] < 0 || grantpt(ends[1]) != 0 || unlockpt(ends[1]) != 0) {
        throw std::runtime_error{"no second pseudo-terminal"};
    }
    ends[0] = open(ptsname(ends[1]), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ends[0] < 0) {
        throw std::runtime_error{"cannot open the second pseudo-terminal's slave"};
    }
}

// The number after `word` on the first line of the log that starts with it; -1 before there is
// one.
int numberInJobLog(const std::string& log, std::string_view word) {
    for (std::size_t line = 0; line < log.size();) {
        if (log.compare(line, word.size(), word) == 0) {
            return std::atoi(log.c_str() + line + word.size());
        }
        const auto lineEnd = log.find('\n', line);
        if (lineEnd == std::string::npos) {
            break;
        }
        line = lineEnd + 1;
    }
    return -1;
}

// Appends to `bytes` what `descriptor` delivers within `wait`, if anything.
void appendWhatArrives(int descriptor, std::chrono::milliseconds wait, std::string& bytes) {
    pollfd ready{descriptor, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) != 1 || (ready.revents & POLLIN) == 0) {
        return;
    }
    char chunk[4096];
    const ssize_t got = read(descriptor, chunk, sizeof chunk);
    if (got > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

std::string playOnPipes(const Start& start, std::string_view input) {
    int toGame[2];
    int fromGame[2];
    if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0) {
        throw std::runtime_error{"no pipes"};
    }
    std::vector<std::string> environment = gameEnvironment(start);
    const std::vector<char*> environmentPointers = pointersTo(environment);
    const pid_t game = fork();
    if (game == 0) {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        execGame(environmentPointers.data(), start.ignoredSignals);
    }
    close(toGame[0]);
    close(fromGame[1]);
    // The inputs are small: the pipe takes them whole before the game reads a byte.
    if (write(toGame[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        throw std::runtime_error{"cannot feed the game"};
    }
    close(toGame[1]);
    std::string output;
    char chunk[4096];
    for (ssize_t got = read(fromGame[0], chunk, sizeof chunk); got > 0;
         got = read(fromGame[0], chunk, sizeof chunk)) {
        output.append(chunk, static_cast<std::size_t>(got));
    }
    close(fromGame[0]);
    waitpid(game, nullptr, 0);
    return output;
}

std::string lineAfterOnPipes(const Start& start, std::string_view input, std::string_view text) {
    const std::string pipe = utf8FromCp850(playOnPipes(start, input));
    const auto at = pipe.find(text);
    if (at == std::string::npos) {
        return {};
    }
    const auto from = at + text.size();
    return pipe.substr(from, pipe.find('\n', from) - from);
}

std::string utf8FromCp850(std::string_view cp850) {
    std::string utf8;
    for (const char byte : cp850) {
        switch (static_cast<unsigned char>(byte)) {
        case 0x84: utf8 += "\xC3\xA4"; break;
        case 0x94: utf8 += "\xC3\xB6"; break;
        case 0x81: utf8 += "\xC3\xBC"; break;
        case 0x8E: utf8 += "\xC3\x84"; break;
        case 0x99: utf8 += "\xC3\x96"; break;
        case 0x9A: utf8 += "\xC3\x9C"; break;
        case 0xE1: utf8 += "\xC3\x9F"; break;
        default: utf8 += byte;
        }
    }
    return utf8;
}

bool operator==(const Ending& left, const Ending& right) {
    return left.bySignal == right.bySignal && left.code == right.code;
}

std::string describe(const Ending& ending) {
    return ending.bySignal ? "killed by signal " + std::to_string(ending.code) + " (" +
                                 strsignal(ending.code) + ")"
                           : "exit status " + std::to_string(ending.code);
}

bool sameModes(const termios& left, const termios& right) {
    return left.c_iflag == right.c_iflag && left.c_oflag == right.c_oflag &&
           left.c_cflag == right.c_cflag && left.c_lflag == right.c_lflag &&
           std::memcmp(left.c_cc, right.c_cc, sizeof left.c_cc) == 0;
}

bool isRaw(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

Terminal::Terminal(const std::string& lang, bool jobControl) : Terminal{Start{lang, jobControl}} {}

Terminal::Terminal(const Start& start) {
    const bool jobControl = start.jobControl;
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error{"no pseudo-terminal"};
    }
    const std::string slaveName = ptsname(master_);
    slave_ = open(slaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    int pipeEnds[2];
    if (slave_ < 0 || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error{"cannot open the pseudo-terminal's slave"};
    }
    jobEvents_ = pipeEnds[0];
    int typedEnds[2] = {-1, -1};
    if (start.inputFromPipe && pipe2(typedEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error{"no pipe for the typed input"};
    }
    if (start.inputFromAnotherTerminal) {
        openAnotherTerminal(typedEnds);
    }
    typedPipe_ = typedEnds[1];
    resize(start.columns, start.rows);
    modesBeforeTheGame_ = modes();

    std::vector<std::string> environment = gameEnvironment(start);
    const std::vector<char*> environmentPointers = pointersTo(environment);
    child_ = fork();
    if (child_ == 0) {
        close(master_);
        close(slave_);
        close(pipeEnds[0]);
        takeTerminalAsSessionLeader(slaveName.c_str());
        if (typedEnds[0] >= 0) {
            dup2(typedEnds[0], STDIN_FILENO);
        }
        if (jobControl) {
            runGameAsJob(environmentPointers.data(), start, pipeEnds[1]);
        }
        execGame(environmentPointers.data(), start.ignoredSignals);
    }
    close(pipeEnds[1]);
    // A pipe's reader is woken by the write itself; a second terminal is kept to be polled and
    // read like the first.
    if (start.inputFromAnotherTerminal) {
        inputTerminal_ = typedEnds[0];
    } else if (typedEnds[0] >= 0) {
        close(typedEnds[0]);
    } else {
        inputTerminal_ = slave_;
    }
    if (child_ < 0) {
        throw std::runtime_error{"fork failed"};
    }
    game_ = child_;
    if (jobControl) {
        int gamePid = -1;
        // The bystander may be reported before the game.
        if (!waitUntil([&] { return (gamePid = numberInJobLog(jobLog_, "pid ")) > 0; })) {
            throw std::runtime_error{"the job-control parent never started the game"};
        }
        game_ = gamePid;
    }
}

Terminal::~Terminal() {
    if (!ending_) {
        kill(game_, SIGKILL);
    }
    if (child_ != game_) {
        kill(child_, SIGKILL);
    }
    if (const pid_t watcher = bystander(); watcher > 0) {
        kill(watcher, SIGKILL);
    }
    waitpid(child_, nullptr, 0);
    close(jobEvents_);
    close(slave_);
    if (inputTerminal_ >= 0 && inputTerminal_ != slave_) {
        close(inputTerminal_);
    }
    if (typedPipe_ >= 0) {
        close(typedPipe_);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void Terminal::type(std::string_view keys) {
    const int into = typedPipe_ >= 0 ? typedPipe_ : master_;
    while (!keys.empty()) {
        const ssize_t written = write(into, keys.data(), keys.size());
        if (written <= 0) {
            throw std::runtime_error{"cannot type into the pseudo-terminal"};
        }
        keys.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Terminal::hangUp() {
    close(master_);
    master_ = -1;
}

void Terminal::setModes(const termios& modes) {
    if (tcsetattr(slave_, TCSANOW, &modes) != 0) {
        throw std::runtime_error{"cannot set the terminal's modes"};
    }
}

void Terminal::resize(unsigned short columns, unsigned short rows) {
    const winsize window{rows, columns, 0, 0};
    if (ioctl(master_, TIOCSWINSZ, &window) != 0) {
        throw std::runtime_error{"cannot size the pseudo-terminal's window"};
    }
}

bool Terminal::waitUntilWaiting() {
    return waitUntil([&] {
        if (hasEnded()) {
            readRemainingOutput();
            return true;
        }
        handTypedKeysToTheGame();
        const auto sleep = waiting::sleepWithoutTimeLimit(game_);
        if (!sleep || !readsInAWaitingMode(sleep->isRead())) {
            return false;
        }
        // A poll of the terminal hands over at once what the game wrote before it fell asleep;
        // the short quiet after it is a margin, not the test.
        const std::size_t before = output_.size();
        drainOutput(quietOfAWaitingGame);
        const auto stillAsleep = waiting::sleepWithoutTimeLimit(game_);
        return output_.size() == before && stillAsleep && stillAsleep->switches == sleep->switches;
    });
}

// A key written to a terminal's far end reaches its reader a moment later, from a kernel worker;
// a poll of the terminal waits for that worker. Until then the game would seem to sleep through
// keys it has not even been given.
void Terminal::handTypedKeysToTheGame() {
    if (inputTerminal_ >= 0) {
        pollfd input{inputTerminal_, POLLIN, 0};
        poll(&input, 1, 0);
    }
}

// A read on a terminal waits for a line when the terminal edits lines, and for a key otherwise
// only when it asks for at least one byte: with MIN 0 it returns after TIME, or at once. A poll
// waits whatever the modes.
bool Terminal::readsInAWaitingMode(bool inARead) const {
    if (inputTerminal_ < 0 || !inARead) {
        return true;
    }
    termios current{};
    if (tcgetattr(inputTerminal_, &current) != 0) {
        return false;
    }
    return (current.c_lflag & ICANON) != 0 || current.c_cc[VMIN] > 0;
}

void Terminal::drainOutput(std::chrono::milliseconds wait) {
    appendWhatArrives(master_, wait, output_);
}

// A poll of the terminal hands over what the game wrote, however late its worker runs: once one
// finds nothing, there is nothing more.
void Terminal::readRemainingOutput() {
    for (std::size_t before = output_.size() + 1; before != output_.size();) {
        before = output_.size();
        drainOutput(std::chrono::milliseconds{0});
    }
}

void Terminal::readJobEvents(std::chrono::milliseconds wait) {
    appendWhatArrives(jobEvents_, wait, jobLog_);
}

// Keeps the game's output flowing while it waits, so the game never blocks on a full terminal.
template <typename Condition> bool Terminal::waitUntil(Condition condition) {
    const auto deadline = Clock::now() + patience;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        drainOutput(pollStep);
        readJobEvents(std::chrono::milliseconds{0});
    }
    return true;
}

bool Terminal::waitForOutput(std::string_view needle) {
    return waitUntil([&] { return output_.find(needle, markedAt_) != std::string::npos; });
}

termios Terminal::modes() const {
    termios current{};
    if (tcgetattr(slave_, &current) != 0) {
        throw std::runtime_error{"cannot read the terminal's modes"};
    }
    return current;
}

bool Terminal::waitForModes(bool raw) {
    return waitUntil([&] { return isRaw(modes()) == raw; });
}

bool Terminal::hasEnded() {
    if (ending_) {
        return true;
    }
    if (child_ != game_) {
        ending_ = endingInJobLog(jobLog_);
        return ending_.has_value();
    }
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) != child_) {
        return false;
    }
    ending_ =
        WIFSIGNALED(status) ? Ending{true, WTERMSIG(status)} : Ending{false, WEXITSTATUS(status)};
    return true;
}

std::optional<Ending> Terminal::waitForEnd() {
    if (!waitUntil([&] { return hasEnded(); })) {
        return std::nullopt;
    }
    readRemainingOutput();
    return ending_;
}

bool Terminal::waitForJobEvent(std::string_view event) {
    std::size_t at = std::string::npos;
    if (!waitUntil(
            [&] { return (at = jobLog_.find(event, jobEventsSeen_)) != std::string::npos; })) {
        return false;
    }
    jobEventsSeen_ = at + event.size();
    return true;
}

pid_t Terminal::bystander() const { return numberInJobLog(jobLog_, "bystander pid "); }

std::vector<int> Terminal::signalsTheBystanderReceived() {
    const pid_t watcher = bystander();
    if (watcher <= 0 || kill(watcher, SIGUSR1) != 0 || !waitForJobEvent("bystander done")) {
        throw std::runtime_error{"no bystander answers: " + jobLog_};
    }
    std::vector<int> received;
    const std::string_view prefix = "bystander received ";
    for (auto found = jobLog_.find(prefix); found != std::string::npos;
         found = jobLog_.find(prefix, found + prefix.size())) {
        received.push_back(std::atoi(jobLog_.c_str() + found + prefix.size()));
    }
    return received;
}

std::string Terminal::unreadInput() {
    const termios before = modes();
    termios immediate = before;
    immediate.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    immediate.c_cc[VMIN] = 0;
    immediate.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &immediate);
    std::string unread;
    char bytes[256];
    for (ssize_t got = read(slave_, bytes, sizeof bytes); got > 0;
         got = read(slave_, bytes, sizeof bytes)) {
        unread.append(bytes, static_cast<std::size_t>(got));
    }
    tcsetattr(slave_, TCSANOW, &before);
    return unread;
}

} // namespace pty
