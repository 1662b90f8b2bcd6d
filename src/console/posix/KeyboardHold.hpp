#pragma once

#include "console/Failure.hpp"

#include <csignal>
#include <iterator>
#include <string_view>

#include <termios.h>

namespace console {

// While the game holds the keyboard in modes of its own (a pause, an answer being edited), the
// signals that end or stop the game first give the terminal back as it was, so the shell never
// inherits a terminal without echo, nor a prompt that waited for a key. A stopped game takes its
// modes again when continued. A
// signal the game was started with ignored (nohup, a script's `&`) stays ignored; a resize is
// followed all the same.
//
// One hold at a time: the handlers reach the modes through the file they live in.
class KeyboardHold {
public:
    // `modesToGiveBack` are the terminal's modes from before the game changed them; `erasedAtEnd`
    // takes what the hold waits under off the screen, and must outlive the hold.
    explicit KeyboardHold(const termios& modesToGiveBack, std::string_view erasedAtEnd = {});
    ~KeyboardHold();
    KeyboardHold(const KeyboardHold&) = delete;
    KeyboardHold& operator=(const KeyboardHold&) = delete;
    KeyboardHold(KeyboardHold&&) = delete;
    KeyboardHold& operator=(KeyboardHold&&) = delete;

    // Each is true once after it happened; a read then fails with EINTR, so the reader learns
    // of it at once.
    // What the row the cursor stands on holds now: text the player is typing there, or nothing.
    static void rowHoldsTypedText(bool holdsText);
    static bool continuedSinceAsked();
    static bool resizedSinceAsked();
    // The one way the POSIX edge stops the game at a failure, held or not: the terminal is given
    // back first if a hold has it, as when a write during a pause (its prompt shown again after a
    // continue) fails with the keyboard held.
    [[noreturn]] static void stopAfterFailure(Failure failure, int errorNumber);

private:
    static constexpr int terminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction previous_[std::size(terminatingSignals)]{};
    struct sigaction previousStop_ {};
    struct sigaction previousResize_ {};
    // Which of them the hold has replaced, and so must put back.
    bool replaced_[std::size(terminatingSignals)]{};
    bool stopReplaced_ = false;
    bool resizeReplaced_ = false;
};

} // namespace console
