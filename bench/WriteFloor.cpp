// The least any program must do to show the game's output: the same bytes, one write(2) per
// line, since the game flushes at every line end. It learns the bytes from recordings of the
// game, so a long session needs no recording of its own: one run without the repeated answers
// and one with them once are enough to write the session for any number of repeats.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::optional<std::string> readWholeFile(const char* path) {
    std::ifstream file{path, std::ios::binary};
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return std::move(contents).str();
}

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeLines(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t lineEnd = bytes.find('\n');
        const std::size_t length = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        if (!writeAll(bytes.substr(0, length))) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

struct Session {
    std::string_view head;
    std::string_view repeated;
    std::string_view tail;
};

// Finds head, repeated part and tail such that `without` is head + tail and `once` is
// head + repeated + tail. The head is cut back to a line end, which makes the repeated part
// whole lines too, so writing the parts one after the other splits no line into two writes.
std::optional<Session> splitAtRepeatedPart(std::string_view without, std::string_view once) {
    if (once.size() < without.size()) {
        return std::nullopt;
    }
    const auto firstDifference = std::mismatch(without.begin(), without.end(), once.begin());
    const auto common = static_cast<std::size_t>(firstDifference.first - without.begin());
    const std::size_t lastLineEnd = without.substr(0, common).rfind('\n');
    const std::size_t headSize = lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1;
    const std::size_t repeatedSize = once.size() - without.size();
    const Session session{without.substr(0, headSize), once.substr(headSize, repeatedSize),
                          without.substr(headSize)};
    const bool wholeLines = session.repeated.empty() || session.repeated.back() == '\n';
    if (!wholeLines || once.substr(headSize + repeatedSize) != session.tail) {
        return std::nullopt;
    }
    return session;
}

bool writeSession(const Session& session, unsigned long repeats) {
    if (!writeLines(session.head)) {
        return false;
    }
    for (unsigned long i = 0; i < repeats; ++i) {
        if (!writeLines(session.repeated)) {
            return false;
        }
    }
    return writeLines(session.tail);
}

std::optional<unsigned long> parseCount(std::string_view digits) {
    unsigned long count = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return count;
}

int fail(const char* message) {
    std::fprintf(stderr, "ulv_write_floor: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        return fail("usage: ulv_write_floor RECORDING | ulv_write_floor WITHOUT ONCE REPEATS");
    }
    const auto without = readWholeFile(argv[1]);
    const auto once = argc == 4 ? readWholeFile(argv[2]) : without;
    const auto repeats = argc == 4 ? parseCount(argv[3]) : std::optional<unsigned long>{0};
    if (!without || !once) {
        return fail("cannot read a recording");
    }
    if (!repeats) {
        return fail("REPEATS is no whole number");
    }
    const auto session = splitAtRepeatedPart(*without, *once);
    if (!session) {
        return fail("ONCE is not WITHOUT with whole lines added in one place");
    }
    return writeSession(*session, *repeats) ? 0 : 1;
}
