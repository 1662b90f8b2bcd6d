#include "console/Edge.hpp"

#include "console/posix/EditedLines.hpp"
#include "console/posix/Interrupted.hpp"
#include "console/posix/Locale.hpp"
#include "console/posix/PauseKey.hpp"
#include "console/posix/Streams.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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
        if (editedLines_) {
            return editedLines_->read(into);
        }
        if (!inputIsTerminal_) {
            return readStandardInput(into);
        }
        // Lines that arrived while a pause had the keyboard come in one read; handed over one
        // at a time, the later ones still wait, as typed lines do.
        if (typed_.empty()) {
            typed_.resize(into.size());
            typed_.resize(readStandardInput(typed_));
            if (typed_.empty()) {
                stopIfInputTerminalHungUp();
                return 0;
            }
        }
        const std::size_t lineEnd = typed_.find('\n');
        const std::size_t got = typed_.copy(
            into.data(),
            std::min(into.size(), lineEnd == std::string::npos ? typed_.size() : lineEnd + 1));
        typed_.erase(0, got);
        return got;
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
        return !typed_.empty() || (editedLines_ && editedLines_->holdsKeysTypedFirst()) ||
               inputWaiting();
    }

    // What a wait took of a paste is read first, as typed: where the line editor reads, it edits
    // and shows it.
    void waitForKey(const KeyPrompt& prompt) override {
        const std::string pasted = waitForPauseKey(letters_.encoding, prompt);
        if (editedLines_) {
            editedLines_->typeFirst(pasted);
        } else {
            typed_.insert(0, pasted);
        }
    }

    // A terminal's player answers with the keyboard alone: the lines written are the offer.
    void offer(const Offer& /*offer*/) override {}
    void withdrawOffer() override {}

private:
    TerminalLetters letters_;
    bool outputIsTerminal_ = isatty(STDOUT_FILENO) != 0;
    bool playerAtTerminal_ = inputAndOutputAreOneTerminal();
    std::unique_ptr<EditedLines> editedLines_;
    bool inputIsTerminal_ = isatty(STDIN_FILENO) != 0;
    // Where the terminal edits the lines itself: what the game has not read yet of what it
    // handed over, or of a paste that a wait for a key took.
    std::string typed_;
};

} // namespace

std::unique_ptr<Edge> openPlatformEdge() {
    // The letters come first: they set the C library's character set, which the line editor
    // takes the typed letters apart with.
    const TerminalLetters letters = lettersOfStandardOutput();
    return std::make_unique<PosixEdge>(letters, lineEditorFor(letters));
}

} // namespace console
