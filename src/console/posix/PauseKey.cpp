#include "console/posix/PauseKey.hpp"

#include "console/Characters.hpp"
#include "console/Failure.hpp"
#include "console/posix/Interrupted.hpp"
#include "console/posix/KeyboardHold.hpp"
#include "console/posix/Streams.hpp"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console {

namespace {

// How long the rest of a multi-byte key may take to arrive after its first byte.
constexpr int restOfKeyMilliseconds = 50;

// Reads one byte; false when the terminal has no more to give (its end). A read that fails
// stops the game.
bool readByte(unsigned char& byte) {
    const ssize_t got = untilNotInterrupted([&] { return read(STDIN_FILENO, &byte, 1); });
    if (got < 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
    if (got == 0) {
        stopIfInputTerminalHungUp();
    }
    return got == 1;
}

// Waits until the keyboard has a byte or its end; a stop and continue meanwhile interrupts the
// wait, and `shownAgain` restores what the shell wrote over. The stop is held off but while
// waiting, so that none can come between the look at it and the wait: one that came just before
// would leave the screen as the shell left it.
void waitForKeyboard(std::string_view shownAgain) {
    sigset_t stopOnly;
    sigemptyset(&stopOnly);
    sigaddset(&stopOnly, SIGTSTP);
    sigset_t whileWaiting;
    sigprocmask(SIG_BLOCK, &stopOnly, &whileWaiting);
    for (;;) {
        if (KeyboardHold::continuedSinceAsked()) {
            writeToStandardOutput(shownAgain);
        }
        pollfd keyboard{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&keyboard, 1, nullptr, &whileWaiting) >= 0) {
            break;
        }
        if (errno != EINTR) {
            KeyboardHold::stopAfterFailure(Failure::input, errno);
        }
    }
    sigprocmask(SIG_SETMASK, &whileWaiting, nullptr);
}

// The first byte of a key, waited for as long as it takes. False at the terminal's end; a read
// that fails stops the game.
bool readFirstByte(unsigned char& byte, std::string_view shownAgain) {
    waitForKeyboard(shownAgain);
    return readByte(byte);
}

// Reads one more byte of the same key if it arrives right away.
bool readFollowingByte(unsigned char& byte) {
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    const int ready =
        untilNotInterrupted([&] { return poll(&keyboard, 1, restOfKeyMilliseconds); });
    if (ready < 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
    return ready == 1 && (keyboard.revents & POLLIN) != 0 && readByte(byte);
}

int setModes(const termios& modes) {
    // TCSADRAIN, not TCSAFLUSH: a flush would throw away what the player typed ahead.
    return untilNotInterrupted([&] { return tcsetattr(STDIN_FILENO, TCSADRAIN, &modes); });
}

void swallowEscapeSequence() {
    unsigned char next = 0;
    if (!readFollowingByte(next)) {
        return; // the Escape key itself
    }
    if (next == '[') { // parameters, then one final byte from '@' to '~'
        while (readFollowingByte(next) && (next < 0x40 || next > 0x7E)) {
        }
    } else if (next == 'O') {
        readFollowingByte(next);
    }
}

// Swallows the bytes that follow the first byte of an escape sequence (arrow and function keys)
// or of a UTF-8 letter. A Latin-1 or code-page-850 letter is one byte.
void swallowRestOfKey(unsigned char first, Encoding encoding) {
    if (first == 0x1B) {
        swallowEscapeSequence();
        return;
    }
    const std::size_t following =
        encoding == Encoding::utf8 ? utf8BytesFollowing(static_cast<char>(first)) : 0;
    unsigned char next = 0;
    for (std::size_t i = 0; i < following && readFollowingByte(next); ++i) {
    }
}

} // namespace

void waitForPauseKey(Encoding encoding, const KeyPrompt& prompt) {
    if (isatty(STDIN_FILENO) == 0) {
        return;
    }
    termios modesBefore{};
    if (untilNotInterrupted([&] { return tcgetattr(STDIN_FILENO, &modesBefore); }) != 0) {
        stopAfterFailure(Failure::input, errno);
    }
    termios modesDuringPause = modesBefore;
    // Only line editing and echo go; signals stay, so Ctrl-C still ends the game.
    modesDuringPause.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modesDuringPause.c_cc[VMIN] = 1;
    modesDuringPause.c_cc[VTIME] = 0;

    const KeyboardHold hold{modesBefore, prompt.erasedAtEnd};
    // Without its modes the pause would echo the key and wait for Enter.
    if (setModes(modesDuringPause) != 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
    unsigned char key = 0;
    if (readFirstByte(key, prompt.shownAgain)) {
        swallowRestOfKey(key, encoding);
    }
    if (setModes(modesBefore) != 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
}

} // namespace console
