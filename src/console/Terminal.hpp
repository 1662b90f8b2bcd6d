#pragma once

#include "console/Console.hpp"

#include <memory>
#include <streambuf>

namespace console {

// The player's real console, as the game sees it: where the lines go, where the typed lines come
// from, the keyboard for pauses and the letters it shows. Nothing else in the game knows about
// terminals, so tests drive the game without one.
//
// Each platform's edge (one folder beside this file: posix/, windows/, web/) defines this class
// and must supply:
// - `typedLines()`: the player's input as one stream, handing over what was typed ahead intact;
// - `screen()`: where every byte goes, laid out for a terminal's window where there is one;
// - `keyboard()`: one keystroke for a pause, returning at once when there is no keyboard;
// - `encoding()`: the letters the console shows (code page 850 on pipes and files).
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
