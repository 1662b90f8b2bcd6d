#include "console/posix/KeyboardHold.hpp"

#include "console/posix/Interrupted.hpp"

#include <cerrno>

#include <unistd.h>

namespace console {

namespace {

// The handlers run outside the game's own flow and can reach nothing else.
termios modesBeforeHold{};
// Whether a hold has the keyboard now, so a failure must give the terminal back first.
volatile std::sig_atomic_t holding = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;
std::string_view eraseAtEnd;
volatile std::sig_atomic_t rowHoldsTyping = 0;

void writeFromHandler(std::string_view bytes) {
    // A cast to void does not quiet the C library's demand that the result be used.
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    static_cast<void>(written);
}

int giveTerminalBack() {
    return untilNotInterrupted([] { return tcsetattr(STDIN_FILENO, TCSADRAIN, &modesBeforeHold); });
}

void setHandler(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// Gives the terminal back, then lets the signal do what it would have done, so the shell sees
// the real cause of the end. A terminal hung up takes no more bytes, which changes nothing.
// After Ctrl-C the shell starts a fresh row itself; for the others it writes its word for the
// signal ("Quit") where the cursor stands, so a row with a half-typed answer is ended first.
extern "C" void onTerminatingSignal(int signalNumber) {
    writeFromHandler(eraseAtEnd);
    if (signalNumber != SIGINT && rowHoldsTyping != 0) {
        writeFromHandler("\r\n");
    }
    giveTerminalBack();
    // The handler was reset on entry: this is the default action.
    static_cast<void>(std::raise(signalNumber));
}

// The shell writes its job line below the row the game waits on: a prompt there is taken off
// first, and written again when the game is continued.
extern "C" void onStopKey(int /*signalNumber*/) {
    const int savedErrno = errno;
    writeFromHandler(eraseAtEnd);
    termios modesOfTheGame{};
    const bool haveModes =
        untilNotInterrupted([&] { return tcgetattr(STDIN_FILENO, &modesOfTheGame); }) == 0;
    giveTerminalBack();
    setHandler(SIGTSTP, SIG_DFL, 0);
    sigset_t stopOnly;
    sigemptyset(&stopOnly);
    sigaddset(&stopOnly, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
    static_cast<void>(std::raise(SIGTSTP));
    // The shell has continued the game: it is still waiting for its key or its line.
    sigprocmask(SIG_BLOCK, &stopOnly, nullptr);
    setHandler(SIGTSTP, onStopKey, 0);
    if (haveModes) {
        untilNotInterrupted([&] { return tcsetattr(STDIN_FILENO, TCSADRAIN, &modesOfTheGame); });
    }
    continued = 1;
    errno = savedErrno;
}

extern "C" void onResize(int /*signalNumber*/) { resized = 1; }

bool takeFlag(volatile std::sig_atomic_t& flag) {
    if (flag == 0) {
        return false;
    }
    flag = 0;
    return true;
}

} // namespace

KeyboardHold::KeyboardHold(const termios& modesToGiveBack, std::string_view erasedAtEnd) {
    modesBeforeHold = modesToGiveBack;
    eraseAtEnd = erasedAtEnd;
    holding = 1;
    rowHoldsTyping = 0;
    continued = 0;
    resized = 0;
    // A signal whose action cannot be read is left alone: putting back a guess could undo an
    // ignore the game was started with.
    for (std::size_t i = 0; i < std::size(terminatingSignals); ++i) {
        replaced_[i] = sigaction(terminatingSignals[i], nullptr, &previous_[i]) == 0 &&
                       previous_[i].sa_handler != SIG_IGN;
        if (replaced_[i]) {
            // sa_flags is an int, while glibc spells SA_RESETHAND as an unsigned constant.
            setHandler(terminatingSignals[i], onTerminatingSignal,
                       static_cast<int>(SA_RESETHAND | SA_NODEFER));
        }
    }
    // No SA_RESTART: the waiting read must return, so the reader can show its line again.
    stopReplaced_ =
        sigaction(SIGTSTP, nullptr, &previousStop_) == 0 && previousStop_.sa_handler != SIG_IGN;
    if (stopReplaced_) {
        setHandler(SIGTSTP, onStopKey, 0);
    }
    // A resize is news, not a request: the window is followed even when the game was started
    // with it ignored, which changes nothing else, as by default it is dropped anyway.
    resizeReplaced_ = sigaction(SIGWINCH, nullptr, &previousResize_) == 0;
    if (resizeReplaced_) {
        setHandler(SIGWINCH, onResize, 0);
    }
}

KeyboardHold::~KeyboardHold() {
    for (std::size_t i = 0; i < std::size(terminatingSignals); ++i) {
        if (replaced_[i]) {
            sigaction(terminatingSignals[i], &previous_[i], nullptr);
        }
    }
    if (stopReplaced_) {
        sigaction(SIGTSTP, &previousStop_, nullptr);
    }
    if (resizeReplaced_) {
        sigaction(SIGWINCH, &previousResize_, nullptr);
    }
    holding = 0;
    eraseAtEnd = {};
    rowHoldsTyping = 0;
}

void KeyboardHold::stopAfterFailure(Failure failure, int errorNumber) {
    if (holding != 0) {
        giveTerminalBack();
    }
    console::stopAfterFailure(failure, errorNumber);
}

void KeyboardHold::rowHoldsTypedText(bool holdsText) { rowHoldsTyping = holdsText ? 1 : 0; }

bool KeyboardHold::continuedSinceAsked() { return takeFlag(continued); }

bool KeyboardHold::resizedSinceAsked() { return takeFlag(resized); }

} // namespace console
