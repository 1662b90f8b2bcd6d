#include "console/posix/TerminalScreen.hpp"

#include "console/posix/Interrupted.hpp"

#include <utility>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace console {

namespace {

// True when standard input and output are one and the same terminal, so the player who
// reads a page is the one who can press a key for the next.
bool inputAndOutputAreOneTerminal() {
    struct stat input {};
    struct stat output {};
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0 &&
           fstat(STDIN_FILENO, &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
           input.st_rdev == output.st_rdev;
}

// A terminal that cannot tell holds none: the page may stop, as it would without typed keys.
bool terminalHoldsTypedKeys() {
    int waiting = 0;
    return untilNotInterrupted([&] { return ioctl(STDIN_FILENO, FIONREAD, &waiting); }) == 0 &&
           waiting > 0;
}

} // namespace

TerminalScreen::TerminalScreen(OutputSink& output, KeySource& keys,
                               std::function<bool()> typedAhead)
    : output_{output}, keys_{keys}, typedAhead_{std::move(typedAhead)},
      playerAtThisScreen_{inputAndOutputAreOneTerminal()} {}

bool TerminalScreen::write(std::string_view bytes) { return output_.write(bytes); }

WindowSize TerminalScreen::size() {
    winsize window{};
    // A terminal that cannot tell its size wraps the lines itself and never stops for a page.
    if (untilNotInterrupted([&] { return ioctl(STDOUT_FILENO, TIOCGWINSZ, &window); }) != 0) {
        return {};
    }
    return {window.ws_col, window.ws_row};
}

bool TerminalScreen::mayStopForPage() {
    return playerAtThisScreen_ && !typedAhead_() && !terminalHoldsTypedKeys();
}

void TerminalScreen::waitForKey() { keys_.waitForKey(); }

} // namespace console
