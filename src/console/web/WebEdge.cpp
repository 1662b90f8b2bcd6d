#include "console/Edge.hpp"
#include "console/Failure.hpp"
#include "console/LocaleEncoding.hpp"

#include <emscripten.h>

#include <array>
#include <memory>
#include <string>

// On the web the console is whoever created the module: the page in a browser, or the node
// launcher that plays the game on a pipe. It hands the module a host object, `ulvHost`, and every
// call here goes to it; its properties are named in quotes, which the glue's minifier leaves as
// they are. Emscripten's own POSIX layer is not used: it claims a UTF-8 terminal and turns every
// read into a browser dialog.
//
// The line read and the pause wait for the player without blocking the browser: Asyncify
// suspends the game's stack there and resumes it when the host's promise settles, so the game
// stays the plain sequential program it is everywhere else.

// clang-format off
// (the bodies are JavaScript)

// True while the host still takes the bytes. A host that can no longer deliver them returns
// `{failure: reason, code: name}` instead (the name as POSIX gives it, "ENOSPC"), and both are
// kept for the game's last line.
EM_JS(int, writeToHost, (const char* bytes, int size), {
    const written = Module["ulvHost"]["write"](HEAPU8.slice(bytes, bytes + size));
    if (written === true) {
        return 1;
    }
    Module["ulvFailure"] = String(written && written["failure"] || "");
    Module["ulvFailureCode"] = String(written && written["code"] || "");
    return 0;
});

// Up to `capacity` bytes of what the player typed, whole lines as they were entered; 0 at the
// end of the input; -1 when the host could not read, `{failure: reason, code: name}` telling why.
EM_ASYNC_JS(int, readFromHost, (char* into, int capacity), {
    const bytes = await Module["ulvHost"]["read"](capacity);
    if (bytes && bytes["failure"] !== undefined) {
        Module["ulvFailure"] = String(bytes["failure"]);
        Module["ulvFailureCode"] = String(bytes["code"] || "");
        return -1;
    }
    if (!bytes || bytes.length == 0) {
        return 0;
    }
    HEAPU8.set(bytes.subarray(0, capacity), into);
    return Math.min(bytes.length, capacity);
});

// The reason the host gave for its last failure (`which` 0) or the error's name (1), cut to
// `capacity` bytes; their number.
EM_JS(int, hostFailureText, (int which, char* into, int capacity), {
    const kept = Module[which == 0 ? "ulvFailure" : "ulvFailureCode"];
    const text = new TextEncoder().encode(kept || "");
    const size = Math.min(text.length, capacity);
    HEAPU8.set(text.subarray(0, size), into);
    return size;
});

// The host shows the line as the game's last and ends the run with `status`; nothing of the
// game runs after, so its wait never ends.
EM_ASYNC_JS(void, stopOnHost, (const char* line, int size, int status), {
    Module["ulvHost"]["gameFailed"](HEAPU8.slice(line, line + size), status);
    await new Promise(() => {});
});

EM_ASYNC_JS(void, waitForKeyOnHost, (), {
    await Module["ulvHost"]["waitForKey"]();
});

// The options of the choice about to be read, in one call, for a host that lets the player pick
// one (the page makes their lines its buttons); the launcher has nothing to offer them to. Each
// is what picking it types (digits or a letter), all of them one after another, each followed by
// a line end; their lines are the `count` lines that end `linesAfter` lines before the newest.
EM_JS(void, offerToHost, (const char* typed, int size, int count, int linesAfter), {
    const host = Module["ulvHost"];
    if (typeof host["offer"] != "function") {
        return;
    }
    const picks = String.fromCharCode(...HEAPU8.subarray(typed, typed + size)).split("\n");
    host["offer"]({"options": picks.slice(0, count).map((pick) => ({"typed": pick})),
                   "linesAfter": linesAfter});
});

// The answer was read: the host's options answer nothing more.
EM_JS(void, withdrawOfferOnHost, (), {
    const host = Module["ulvHost"];
    if (typeof host["withdrawOffer"] == "function") {
        host["withdrawOffer"]();
    }
});

// True when a person reads the output: the page, or the launcher on a terminal.
EM_JS(int, hostIsATerminal, (), {
    return Module["ulvHost"]["terminal"] ? 1 : 0;
});

// The host's locale name, as the C library would find it in the environment, when it fits into
// `capacity` bytes; its length, or 0.
EM_JS(int, readHostLocale, (char* into, int capacity), {
    const name = new TextEncoder().encode(Module["ulvHost"]["locale"] || "");
    if (name.length > capacity) {
        return 0;
    }
    HEAPU8.set(name, into);
    return name.length;
});

// After a wait `main`'s return reaches nobody, and the runtime's own exit would throw into the
// page: the host is told instead.
EM_JS(void, tellHostTheGameIsOver, (), {
    Module["ulvHost"]["gameOver"]();
});

// clang-format on

namespace console {

namespace {

// The letters as the console game picks them: code page 850 on a file or a pipe, on a terminal
// what its locale's name asks for. No locale of the C library stands behind the name, so the name
// alone decides, as it does for a locale the system lacks.
Encoding encodingOfHost() {
    if (hostIsATerminal() == 0) {
        return Encoding::cp850;
    }
    std::array<char, 256> name{};
    const int length = readHostLocale(name.data(), static_cast<int>(name.size()));
    return encodingForTerminal(
        {std::string(name.data(), static_cast<std::size_t>(length)), false, {}});
}

enum class FailureText { reason = 0, errorName = 1 };

std::string hostFailure(FailureText which) {
    std::array<char, 256> text{};
    const int size =
        hostFailureText(static_cast<int>(which), text.data(), static_cast<int>(text.size()));
    return {text.data(), static_cast<std::size_t>(size)};
}

// Stops the game at a failure of the host's, with the line every edge gives for it.
void stopAtHostFailure(Failure failure) {
    const std::string line =
        failureLine(failure, reasonForNamed(failure, hostFailure(FailureText::errorName),
                                            hostFailure(FailureText::reason)));
    stopOnHost(line.data(), static_cast<int>(line.size()), failureStatus);
}

// The page wraps and scrolls the text itself, and the launcher on a pipe wants the bytes as they
// are: neither is a window the game lays out. Whether a pause waits at all is the host's to say:
// the page always waits for a key or a tap, the launcher only on a terminal.
class WebEdge final : public Edge {
public:
    WebEdge() = default;
    // `main` holds the edge for the whole run, so its end is the end of the game, whichever
    // ending it was.
    ~WebEdge() override { tellHostTheGameIsOver(); }
    WebEdge(const WebEdge&) = delete;
    WebEdge& operator=(const WebEdge&) = delete;
    WebEdge(WebEdge&&) = delete;
    WebEdge& operator=(WebEdge&&) = delete;

    [[nodiscard]] Encoding encoding() const override { return encoding_; }
    [[nodiscard]] bool writesToWindow() const override { return false; }
    [[nodiscard]] bool playerAtWindow() const override { return false; }

    void write(std::string_view bytes) override {
        // A line is far shorter than an int can count.
        if (writeToHost(bytes.data(), static_cast<int>(bytes.size())) == 0) {
            stopAtHostFailure(Failure::output);
        }
    }

    std::size_t read(std::span<char> into) override {
        const int got = readFromHost(into.data(), static_cast<int>(into.size()));
        if (got < 0) {
            stopAtHostFailure(Failure::input);
        }
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

    WindowSize windowSize() override { return {}; }
    bool keysWaiting() override { return false; }
    // The page's game cannot be stopped and continued: nothing writes over what it shows.
    void waitForKey(const KeyPrompt& /*prompt*/) override { waitForKeyOnHost(); }

    void offer(const Offer& offer) override {
        std::string picks;
        for (const OfferedOption& option : offer.options) {
            picks.append(option.typed).push_back('\n');
        }
        // A choice has a handful of options and lines: far fewer than an int counts.
        offerToHost(picks.data(), static_cast<int>(picks.size()),
                    static_cast<int>(offer.options.size()), static_cast<int>(offer.linesAfter));
    }
    void withdrawOffer() override { withdrawOfferOnHost(); }

private:
    Encoding encoding_ = encodingOfHost();
};

} // namespace

std::unique_ptr<Edge> openPlatformEdge() { return std::make_unique<WebEdge>(); }

} // namespace console
