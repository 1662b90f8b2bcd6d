#include "console/posix/PauseKey.hpp"

#include "console/Characters.hpp"
#include "console/Failure.hpp"
#include "console/posix/Interrupted.hpp"
#include "console/posix/KeyboardHold.hpp"
#include "console/posix/Streams.hpp"

#include <cerrno>
#include <csignal>
#include <string>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console {

namespace {

// How long the rest of a multi-byte key may take to arrive after its first byte.
constexpr int restOfKeyMilliseconds = 50;

// Reads one byte of the key; false when the terminal has no more to give (its end). A read that
// fails stops the game.
bool readByte(std::string& key) {
    unsigned char byte = 0;
    const ssize_t got = untilNotInterrupted([&] { return read(STDIN_FILENO, &byte, 1); });
    if (got < 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
    if (got == 0) {
        stopIfInputTerminalHungUp();
    }
    if (got == 1) {
        key.push_back(static_cast<char>(byte));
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
bool readFirstByte(std::string& key, std::string_view shownAgain) {
    waitForKeyboard(shownAgain);
    return readByte(key);
}

// Reads one more byte of the same key if it arrives right away.
bool readFollowingByte(std::string& key) {
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    const int ready =
        untilNotInterrupted([&] { return poll(&keyboard, 1, restOfKeyMilliseconds); });
    if (ready < 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
    return ready == 1 && (keyboard.revents & POLLIN) != 0 && readByte(key);
}

int setModes(const termios& modes) {
    // TCSADRAIN, not TCSAFLUSH: a flush would throw away what the player typed ahead.
    return untilNotInterrupted([&] { return tcsetattr(STDIN_FILENO, TCSADRAIN, &modes); });
}

bool isFinal(char byte) { return byte >= 0x40 && byte <= 0x7E; }

// ESC [ and parameters up to one final byte from '@' to '~', ESC [ [ and one letter (the Linux
// console's function keys), or ESC O and one letter; or the Escape key itself.
void readRestOfEscapeSequence(std::string& key) {
    if (!readFollowingByte(key)) {
        return;
    }
    if (key.back() == 'O') {
        readFollowingByte(key);
    } else if (key.back() == '[' && readFollowingByte(key)) {
        if (key.back() == '[') {
            readFollowingByte(key);
            return;
        }
        while (!isFinal(key.back()) && readFollowingByte(key)) {
        }
    }
}

// Reads the bytes that follow the first byte of an escape sequence (arrow and function keys) or
// of a UTF-8 letter. A Latin-1 or code-page-850 letter is one byte.
void readRestOfKey(std::string& key, Encoding encoding) {
    if (key.front() == '\x1b') {
        readRestOfEscapeSequence(key);
        return;
    }
    const std::size_t following = encoding == Encoding::utf8 ? utf8BytesFollowing(key.front()) : 0;
    for (std::size_t i = 0; i < following && readFollowingByte(key); ++i) {
    }
}

} // namespace

std::string waitForPauseKey(Encoding encoding, const KeyPrompt& prompt) {
    if (isatty(STDIN_FILENO) == 0) {
        return {};
    }
    termios modesBefore{};
    if (untilNotInterrupted([&] { return tcgetattr(STDIN_FILENO, &modesBefore); }) != 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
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
    std::string key;
    if (readFirstByte(key, prompt.shownAgain)) {
        readRestOfKey(key, encoding);
    }
    // More right behind the key: no hand types that fast, so it came with a paste.
    const bool pasted = !key.empty() && inputWaiting();
    if (setModes(modesBefore) != 0) {
        KeyboardHold::stopAfterFailure(Failure::input, errno);
    }
    return pasted ? key : std::string{};
}

} // namespace console
