#pragma once

#include "console/Console.hpp"

#include <array>
#include <streambuf>

// The real console: standard output, the keyboard behind standard input and the terminal's
// encoding. Nothing else in the game knows about terminals, so tests drive it without one.
namespace console {

// Writes each finished line to standard output at once, ended the platform's way (CR LF on
// Windows).
class StandardOutput final : public OutputSink {
public:
    bool write(std::string_view bytes) override;
};

// Standard input as the player types it: a terminal hands over a line at a time, a file or a
// pipe larger pieces. A read that fails, or finds the input closed, is its end; a standard input
// that someone left non-blocking is waited for like any other.
class StandardInput final : public std::streambuf {
protected:
    int_type underflow() override;

private:
    std::array<char, 8192> buffer_{};
};

// One keystroke without echo and without Enter. When standard input is no terminal (a file or
// a pipe) there is no keyboard to wait for, and a pause returns at once.
class TerminalKeys final : public KeySource {
public:
    void waitForKey() override;
};

// Prepares the process's console for the game while it lives and leaves the console as it was
// found when the game ends, so `main` holds one for the whole run.
class PreparedTerminal {
public:
    PreparedTerminal();
    // Empty on POSIX, but not on Windows, where it gives the code pages back.
    ~PreparedTerminal(); // NOLINT(performance-trivially-destructible)
    PreparedTerminal(const PreparedTerminal&) = delete;
    PreparedTerminal& operator=(const PreparedTerminal&) = delete;
    PreparedTerminal(PreparedTerminal&&) = delete;
    PreparedTerminal& operator=(PreparedTerminal&&) = delete;
};

// UTF-8 when standard output is a terminal whose locale speaks UTF-8, otherwise code page 850.
// Always code page 850 on Windows, whose console the game switches to it.
Encoding terminalEncoding();

} // namespace console
