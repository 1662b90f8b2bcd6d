#include "console/Terminal.hpp"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console {

namespace {

// A pause's terminal modes live at file scope because the signal handlers that give the
// terminal back must reach them; nothing else touches them.
termios modesBeforePause{};
termios modesDuringPause{};

constexpr int terminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// How long the rest of a multi-byte key may take to arrive after its first byte.
constexpr int restOfKeyMilliseconds = 50;

void giveTerminalBack() { tcsetattr(STDIN_FILENO, TCSADRAIN, &modesBeforePause); }

void takeTerminal() { tcsetattr(STDIN_FILENO, TCSADRAIN, &modesDuringPause); }

void setHandler(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// Gives the terminal back, then lets the signal do what it would have done, so the shell sees
// the real cause of the end.
extern "C" void onTerminatingSignal(int signalNumber) {
    giveTerminalBack();
    // The handler was reset on entry: this is the default action.
    static_cast<void>(std::raise(signalNumber));
}

extern "C" void onStopKey(int /*signalNumber*/) {
    const int savedErrno = errno;
    giveTerminalBack();
    setHandler(SIGTSTP, SIG_DFL, 0);
    sigset_t stopOnly;
    sigemptyset(&stopOnly);
    sigaddset(&stopOnly, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
    static_cast<void>(std::raise(SIGTSTP));
    // The shell has continued the game: the pause is still waiting for its key.
    sigprocmask(SIG_BLOCK, &stopOnly, nullptr);
    setHandler(SIGTSTP, onStopKey, 0);
    takeTerminal();
    errno = savedErrno;
}

// Installs the handlers for the length of one pause and puts the old ones back afterwards.
class PauseSignals {
public:
    PauseSignals() {
        for (std::size_t i = 0; i < std::size(terminatingSignals); ++i) {
            sigaction(terminatingSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) {
                // sa_flags is an int, while glibc spells SA_RESETHAND as an unsigned constant.
                setHandler(terminatingSignals[i], onTerminatingSignal,
                           static_cast<int>(SA_RESETHAND | SA_NODEFER));
            }
        }
        sigaction(SIGTSTP, nullptr, &previousStop_);
        if (previousStop_.sa_handler != SIG_IGN) {
            setHandler(SIGTSTP, onStopKey, 0);
        }
    }
    ~PauseSignals() {
        for (std::size_t i = 0; i < std::size(terminatingSignals); ++i) {
            sigaction(terminatingSignals[i], &previous_[i], nullptr);
        }
        sigaction(SIGTSTP, &previousStop_, nullptr);
    }
    PauseSignals(const PauseSignals&) = delete;
    PauseSignals& operator=(const PauseSignals&) = delete;
    PauseSignals(PauseSignals&&) = delete;
    PauseSignals& operator=(PauseSignals&&) = delete;

private:
    struct sigaction previous_[std::size(terminatingSignals)]{};
    struct sigaction previousStop_ {};
};

// Reads one byte; false at a read error or when the terminal has gone away.
bool readByte(unsigned char& byte) {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

// Reads one more byte of the same key if it arrives right away.
bool readFollowingByte(unsigned char& byte) {
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int ready = poll(&keyboard, 1, restOfKeyMilliseconds);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready == 1 && (keyboard.revents & POLLIN) != 0 && readByte(byte);
    }
}

// Swallows the bytes that follow the first byte of an umlaut or of an escape sequence (arrow
// and function keys), so none of them leaks into the next answer.
void swallowRestOfKey(unsigned char first) {
    unsigned char next = 0;
    if (first == 0x1B) {
        if (!readFollowingByte(next)) {
            return; // the Escape key itself
        }
        if (next == '[') { // parameters, then one final byte from '@' to '~'
            while (readFollowingByte(next) && (next < 0x40 || next > 0x7E)) {
            }
        } else if (next == 'O') {
            readFollowingByte(next);
        }
        return;
    }
    int continuationBytes = 0;
    if (first >= 0xF0 && first <= 0xF7) {
        continuationBytes = 3;
    } else if (first >= 0xE0) {
        continuationBytes = first <= 0xEF ? 2 : 0;
    } else if (first >= 0xC0) {
        continuationBytes = 1;
    }
    for (int i = 0; i < continuationBytes && readFollowingByte(next); ++i) {
    }
}

// Standard input and output may have been left non-blocking by whoever shares them; an empty
// input or a full output then refuses for now, which is no end of the game. Waits until `events`
// are possible; false when they never will be.
bool waitUntilReady(int descriptor, short events) {
    pollfd stream{descriptor, events, 0};
    for (;;) {
        const int ready = poll(&stream, 1, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready == 1 && (stream.revents & events) != 0;
    }
}

bool refusedForNow() { return errno == EAGAIN || errno == EWOULDBLOCK; }

} // namespace

bool StandardOutput::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && refusedForNow() && waitUntilReady(STDOUT_FILENO, POLLOUT)) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

StandardInput::int_type StandardInput::underflow() {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // POLLHUP too: a pipe whose writer has gone reads as its end on the next try.
        if (got < 0 && refusedForNow() &&
            waitUntilReady(STDIN_FILENO, static_cast<short>(POLLIN | POLLHUP))) {
            continue;
        }
        return traits_type::eof();
    }
}

void TerminalKeys::waitForKey() {
    if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &modesBeforePause) != 0) {
        return;
    }
    modesDuringPause = modesBeforePause;
    // Only line editing and echo go; signals stay, so Ctrl-C still ends the game.
    modesDuringPause.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modesDuringPause.c_cc[VMIN] = 1;
    modesDuringPause.c_cc[VTIME] = 0;

    const PauseSignals signalsDuringPause;
    // TCSADRAIN, not TCSAFLUSH: a flush would throw away what the player typed ahead.
    takeTerminal();
    unsigned char key = 0;
    if (readByte(key)) {
        swallowRestOfKey(key);
    }
    giveTerminalBack();
}

// A POSIX terminal needs nothing for the whole run: a pause takes the keyboard only while it
// waits.
PreparedTerminal::PreparedTerminal() = default;
PreparedTerminal::~PreparedTerminal() = default;

Encoding terminalEncoding() {
    if (isatty(STDOUT_FILENO) == 0) {
        return Encoding::cp850;
    }
    const char* const locale = std::setlocale(LC_CTYPE, "");
    const bool utf8 = locale != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    static_cast<void>(std::setlocale(LC_CTYPE, "C")); // "C" is always there
    return utf8 ? Encoding::utf8 : Encoding::cp850;
}

} // namespace console
