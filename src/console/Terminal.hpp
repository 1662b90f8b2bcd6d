#pragma once

#include "console/Console.hpp"

#include <memory>
#include <streambuf>

namespace console {

// The player's real console, as the game sees it: where the lines go, where the typed lines come
// from, the keyboard for pauses and the letters it shows. Each platform builds it from its own
// pieces (the POSIX terminal, the Windows console); nothing else in the game knows about
// terminals, so tests drive the game without one.
//
// It prepares the console for the game while it lives and leaves the console as it was found
// when the game ends, so `main` holds one for the whole run.
class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    Terminal(Terminal&&) = delete;
    Terminal& operator=(Terminal&&) = delete;

    std::streambuf& typedLines();
    OutputSink& screen();
    KeySource& keyboard();
    [[nodiscard]] Encoding encoding() const;

    struct Devices;

private:
    std::unique_ptr<Devices> devices_;
};

} // namespace console
