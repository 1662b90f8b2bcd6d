#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Standard output and input as plain POSIX streams, for a terminal as for a file or a pipe.
namespace console {

// Writes the bytes to standard output at once. A standard output that someone left non-blocking
// is waited for when full; one that takes no more (a reader gone with SIGPIPE ignored, a full
// disk, a terminal hung up) stops the game with its failure.
void writeToStandardOutput(std::string_view bytes);

// Reads what standard input holds, up to the buffer's size: a terminal hands over a line at a
// time, a file or a pipe larger pieces. A read that finds the input closed is its end (0), one
// that fails stops the game with its failure; a standard input that someone left non-blocking is
// waited for like any other.
std::size_t readStandardInput(std::span<char> into);

// True when bytes wait at standard input that no read has taken yet; false where it cannot tell.
bool inputWaiting();

// For a read of a terminal that found its end: Ctrl-D on an empty line ends the input, but a
// terminal that went away (a window closed, a line lost) stops the game with the input's
// failure, whether the hang-up's signal ends the game first or was ignored.
void stopIfInputTerminalHungUp();

} // namespace console
