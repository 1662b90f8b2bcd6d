#include "console/Terminal.hpp"

#include "console/ScreenLayout.hpp"
#include "console/posix/EditedLines.hpp"
#include "console/posix/Locale.hpp"
#include "console/posix/PauseKey.hpp"
#include "console/posix/Streams.hpp"
#include "console/posix/TerminalScreen.hpp"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <unistd.h>

namespace console {

namespace {

// A terminal that cannot move its cursor, or one that a program like an editor's shell buffer
// runs and edits itself, says so with TERM=dumb; its own line editing is the better one.
bool terminalCanEditLines() {
    const char* const type = std::getenv("TERM");
    return type != nullptr && *type != '\0' && std::strcmp(type, "dumb") != 0;
}

} // namespace

// On a terminal the game's lines are laid out for the window and read through a line editor;
// a file or a pipe gets and gives the bytes as they are.
struct Terminal::Devices {
    Devices() : encoding{encodingOfStandardOutput(lettersEditable)}, pauseKey{encoding} {
        const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
        if (outputIsTerminal && isatty(STDIN_FILENO) != 0 && lettersEditable &&
            terminalCanEditLines()) {
            editedLines = EditedLines::open([this] { layout->playerAnswered(); });
            if (editedLines) {
                lines = editedLines.get();
            }
        }
        if (outputIsTerminal) {
            screen.emplace(standardOutput, pauseKey, [this] {
                return editedLines ? editedLines->holdsTypedAhead()
                                   : standardInput.holdsTypedAhead();
            });
            layout.emplace(*screen, encoding);
        }
        keys.emplace(pauseKey, layout ? &*layout : nullptr);
    }

    bool lettersEditable = false;
    Encoding encoding;
    StandardOutput standardOutput;
    StandardInput standardInput;
    std::unique_ptr<EditedLines> editedLines;
    std::streambuf* lines = &standardInput;
    PauseKey pauseKey;
    std::optional<TerminalScreen> screen;
    std::optional<ScreenLayout> layout;
    std::optional<KeysThatTurnThePage> keys;
};

Terminal::Terminal() : devices_{std::make_unique<Devices>()} {}

// The POSIX terminal needs nothing for the whole run: a pause or a line read takes the keyboard
// only while it waits.
Terminal::~Terminal() = default;

std::streambuf& Terminal::typedLines() { return *devices_->lines; }

OutputSink& Terminal::screen() {
    if (devices_->layout) {
        return *devices_->layout;
    }
    return devices_->standardOutput;
}

KeySource& Terminal::keyboard() { return *devices_->keys; }

Encoding Terminal::encoding() const { return devices_->encoding; }

} // namespace console
