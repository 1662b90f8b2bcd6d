#include "console/Terminal.hpp"

#include "console/Failure.hpp"

#include <emscripten.h>

#include <array>
#include <streambuf>
#include <string>

// On the web the console is whoever created the module: the page in a browser, or the node
// launcher that plays the game on a pipe. It hands the module a host object, `ulvHost`, and every
// call here goes to it. Emscripten's own POSIX layer is not used: it claims a UTF-8 terminal and
// turns every read into a browser dialog.
//
// The line read and the pause wait for the player without blocking the browser: Asyncify
// suspends the game's stack there and resumes it when the host's promise settles, so the game
// stays the plain sequential program it is everywhere else.

// clang-format off
// (the bodies are JavaScript)

// True while the host still takes the bytes. A host that can no longer deliver them returns
// `{failure: reason}` instead, and the reason is kept for the game's last line.
EM_JS(int, writeToHost, (const char* bytes, int size), {
    const written = Module["ulvHost"].write(HEAPU8.slice(bytes, bytes + size));
    if (written === true) {
        return 1;
    }
    Module["ulvFailure"] = String(written && written.failure || "");
    return 0;
});

// Up to `capacity` bytes of what the player typed, whole lines as they were entered; 0 at the
// end of the input; -1 when the host could not read, `{failure: reason}` telling why.
EM_ASYNC_JS(int, readFromHost, (char* into, int capacity), {
    const bytes = await Module["ulvHost"].read(capacity);
    if (bytes && bytes.failure !== undefined) {
        Module["ulvFailure"] = String(bytes.failure);
        return -1;
    }
    if (!bytes || bytes.length == 0) {
        return 0;
    }
    HEAPU8.set(bytes.subarray(0, capacity), into);
    return Math.min(bytes.length, capacity);
});

// The reason the host gave for its last failure, cut to `capacity` bytes; their number.
EM_JS(int, hostFailureReason, (char* into, int capacity), {
    const reason = new TextEncoder().encode(Module["ulvFailure"] || "");
    const size = Math.min(reason.length, capacity);
    HEAPU8.set(reason.subarray(0, size), into);
    return size;
});

// The host shows the line as the game's last and ends the run with `status`; nothing of the
// game runs after, so its wait never ends.
EM_ASYNC_JS(void, stopOnHost, (const char* line, int size, int status), {
    Module["ulvHost"].gameFailed(HEAPU8.slice(line, line + size), status);
    await new Promise(() => {});
});

EM_ASYNC_JS(void, waitForKeyOnHost, (), {
    await Module["ulvHost"].waitForKey();
});

EM_JS(int, hostSpeaksUtf8, (), {
    return Module["ulvHost"].encoding == "utf8" ? 1 : 0;
});

// After a wait `main`'s return reaches nobody, and the runtime's own exit would throw into the
// page: the host is told instead.
EM_JS(void, tellHostTheGameIsOver, (), {
    Module["ulvHost"].gameOver();
});

// clang-format on

namespace console {

namespace {

// Stops the game at a failure of the host's, with the line every edge gives for it.
void stopAtHostFailure(Failure failure) {
    std::array<char, 256> reason{};
    const int size = hostFailureReason(reason.data(), static_cast<int>(reason.size()));
    const std::string line = failureLine(failure, {reason.data(), static_cast<std::size_t>(size)});
    stopOnHost(line.data(), static_cast<int>(line.size()), failureStatus);
}

class HostOutput final : public OutputSink {
public:
    bool write(std::string_view bytes) override {
        // A line is far shorter than an int can count.
        if (writeToHost(bytes.data(), static_cast<int>(bytes.size())) == 0) {
            stopAtHostFailure(Failure::output);
            return false;
        }
        return true;
    }
};

class HostLines final : public std::streambuf {
protected:
    int_type underflow() override {
        const int got = readFromHost(buffer_.data(), static_cast<int>(buffer_.size()));
        if (got < 0) {
            stopAtHostFailure(Failure::input);
        }
        if (got <= 0) {
            return traits_type::eof();
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::array<char, 8192> buffer_{};
};

// Whether a pause waits at all is the host's to say: the page always waits for a key or a tap,
// the launcher only on a terminal.
class HostKeys final : public KeySource {
public:
    void waitForKey() override { waitForKeyOnHost(); }
};

} // namespace

// The page wraps and scrolls the text itself; the launcher on a pipe wants the bytes as they are.
struct Terminal::Devices {
    HostOutput output;
    HostLines lines;
    HostKeys keys;
    // The page shows UTF-8; the launcher speaks like the console game: code page 850 on a pipe.
    Encoding encoding = hostSpeaksUtf8() != 0 ? Encoding::utf8 : Encoding::cp850;
};

Terminal::Terminal() : devices_{std::make_unique<Devices>()} {}

// `main` holds the terminal for the whole run, so its end is the end of the game, whichever
// ending it was.
Terminal::~Terminal() { tellHostTheGameIsOver(); }

std::streambuf& Terminal::typedLines() { return devices_->lines; }

OutputSink& Terminal::screen() { return devices_->output; }

KeySource& Terminal::keyboard() { return devices_->keys; }

Encoding Terminal::encoding() const { return devices_->encoding; }

} // namespace console
