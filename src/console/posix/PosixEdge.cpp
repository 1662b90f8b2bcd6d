#include "console/Edge.hpp"

#include "console/posix/EditedLines.hpp"
#include "console/posix/Interrupted.hpp"
#include "console/posix/Locale.hpp"
#include "console/posix/PauseKey.hpp"
#include "console/posix/Streams.hpp"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace console {

namespace {

// A terminal that cannot move its cursor, or one that a program like an editor's shell buffer
// runs and edits itself, says so with TERM=dumb; its own line editing is the better one.
bool terminalCanEditLines() {
    const char* const type = std::getenv("TERM");
    return type != nullptr && *type != '\0' && std::strcmp(type, "dumb") != 0;
}

// True when standard input and output are one and the same terminal, so the player who
// reads a page is the one who can press a key for the next.
bool inputAndOutputAreOneTerminal() {
    struct stat input {};
    struct stat output {};
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0 &&
           fstat(STDIN_FILENO, &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
           input.st_rdev == output.st_rdev;
}

std::unique_ptr<EditedLines> lineEditorFor(const TerminalLetters& letters) {
    if (isatty(STDOUT_FILENO) != 0 && isatty(STDIN_FILENO) != 0 && letters.editable &&
        terminalCanEditLines()) {
        return EditedLines::open();
    }
    return nullptr;
}

// On a terminal the answers are read through a line editor where one can edit them; a file or a
// pipe gives the bytes as they are. The POSIX terminal needs nothing for the whole run: a pause
// or a line read takes the keyboard only while it waits.
class PosixEdge final : public Edge {
public:
    PosixEdge(TerminalLetters letters, std::unique_ptr<EditedLines> editedLines)
        : letters_{letters}, editedLines_{std::move(editedLines)} {}

    [[nodiscard]] Encoding encoding() const override { return letters_.encoding; }
    [[nodiscard]] bool writesToWindow() const override { return outputIsTerminal_; }
    [[nodiscard]] bool playerAtWindow() const override { return playerAtTerminal_; }

    void write(std::string_view bytes) override { writeToStandardOutput(bytes); }

    std::size_t read(std::span<char> into) override {
        return editedLines_ ? editedLines_->read(into) : readStandardInput(into);
    }

    WindowSize windowSize() override {
        winsize window{};
        // A terminal that cannot tell its size wraps the lines itself and never stops for a page.
        if (untilNotInterrupted([&] { return ioctl(STDOUT_FILENO, TIOCGWINSZ, &window); }) != 0) {
            return {};
        }
        return {window.ws_col, window.ws_row};
    }

    // A terminal that cannot tell holds none: the page may stop, as it would without typed keys.
    bool keysWaiting() override {
        int waiting = 0;
        return untilNotInterrupted([&] { return ioctl(STDIN_FILENO, FIONREAD, &waiting); }) == 0 &&
               waiting > 0;
    }

    void waitForKey(const KeyPrompt& prompt) override {
        waitForPauseKey(letters_.encoding, prompt);
    }

    // A terminal's player answers with the keyboard alone: the lines written are the offer.
    void offer(const Offer& /*offer*/) override {}
    void withdrawOffer() override {}

private:
    TerminalLetters letters_;
    bool outputIsTerminal_ = isatty(STDOUT_FILENO) != 0;
    bool playerAtTerminal_ = inputAndOutputAreOneTerminal();
    std::unique_ptr<EditedLines> editedLines_;
};

} // namespace

std::unique_ptr<Edge> openPlatformEdge() {
    // The letters come first: they set the C library's character set, which the line editor
    // takes the typed letters apart with.
    const TerminalLetters letters = lettersOfStandardOutput();
    return std::make_unique<PosixEdge>(letters, lineEditorFor(letters));
}

} // namespace console
