#include "console/posix/Streams.hpp"

#include "console/Failure.hpp"
#include "console/posix/Interrupted.hpp"
#include "console/posix/KeyboardHold.hpp"

#include <cerrno>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace console {

namespace {

// Standard input and output may have been left non-blocking by whoever shares them; an empty
// input or a full output then refuses for now, which is no end of the game. Waits until `events`
// are possible, or until the stream says they never will be; 0 then, or the error number of a
// wait that failed.
int waitUntilReady(int descriptor, short events) {
    pollfd stream{descriptor, events, 0};
    for (;;) {
        if (poll(&stream, 1, -1) >= 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

bool refusedForNow() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// A write that refused for now is tried again once the output is ready; one whose output has
// broken (a reader gone, a terminal hung up) then fails with the real reason.
void waitUntilWritable() {
    const int failed = waitUntilReady(STDOUT_FILENO, POLLOUT);
    if (failed != 0) {
        KeyboardHold::stopAfterFailure(Failure::output, failed);
    }
}

} // namespace

void writeToStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0) {
            // Nothing written and no reason given: trying again could go on for ever.
            KeyboardHold::stopAfterFailure(Failure::output, EIO);
        } else if (refusedForNow()) {
            waitUntilWritable();
        } else if (errno != EINTR) {
            KeyboardHold::stopAfterFailure(Failure::output, errno);
        }
    }
}

std::size_t readStandardInput(std::span<char> into) {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, into.data(), into.size());
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got == 0) {
            return 0;
        }
        if (refusedForNow()) {
            // POLLHUP too: a pipe whose writer has gone reads as its end on the next try.
            const int failed = waitUntilReady(STDIN_FILENO, static_cast<short>(POLLIN | POLLHUP));
            if (failed != 0) {
                KeyboardHold::stopAfterFailure(Failure::input, failed);
            }
        } else if (errno != EINTR) {
            KeyboardHold::stopAfterFailure(Failure::input, errno);
        }
    }
}

bool inputWaiting() {
    int waiting = 0;
    return untilNotInterrupted([&] { return ioctl(STDIN_FILENO, FIONREAD, &waiting); }) == 0 &&
           waiting > 0;
}

void stopIfInputTerminalHungUp() {
    // A terminal that hung up refuses every request for its modes with EIO, while a pipe or a
    // file has none to give (ENOTTY).
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0 && errno == EIO) {
        KeyboardHold::stopAfterFailure(Failure::input, EIO);
    }
}

} // namespace console
