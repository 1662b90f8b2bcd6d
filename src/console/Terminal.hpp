#pragma once

#include "console/Console.hpp"

// The real console: standard output, the keyboard behind standard input and the terminal's
// encoding. Nothing else in the game knows about terminals, so tests drive it without one.
namespace console {

// Writes each finished line to standard output at once.
class StandardOutput final : public OutputSink {
public:
    bool write(std::string_view bytes) override;
};

// One keystroke without echo and without Enter. When standard input is no terminal (a file or
// a pipe) there is no keyboard to wait for, and a pause returns at once.
class TerminalKeys final : public KeySource {
public:
    void waitForKey() override;
};

// Prepares the process's console for the game and undoes that at exit.
void prepareTerminal();

// UTF-8 when standard output is a terminal whose locale speaks UTF-8, otherwise code page 850.
Encoding terminalEncoding();

} // namespace console
