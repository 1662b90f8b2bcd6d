#include "console/posix/Streams.hpp"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace console {

namespace {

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

bool writeToStandardOutput(std::string_view bytes) {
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

std::size_t readStandardInput(std::span<char> into) {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, into.data(), into.size());
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // POLLHUP too: a pipe whose writer has gone reads as its end on the next try.
        if (got < 0 && refusedForNow() &&
            waitUntilReady(STDIN_FILENO, static_cast<short>(POLLIN | POLLHUP))) {
            continue;
        }
        return 0;
    }
}

} // namespace console
