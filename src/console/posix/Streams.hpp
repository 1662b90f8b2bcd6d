#pragma once

#include "console/Console.hpp"

#include <array>
#include <streambuf>

// Standard output and input as plain POSIX streams, for a terminal as for a file or a pipe.
namespace console {

// Writes each finished line to standard output at once. A standard output that someone left
// non-blocking is waited for when full; one that takes no more (a reader gone with SIGPIPE
// ignored, a full disk, a terminal hung up) stops the game with its failure.
class StandardOutput final : public OutputSink {
public:
    bool write(std::string_view bytes) override;
};

// Standard input as the player types it: a terminal hands over a line at a time, a file or a
// pipe larger pieces. A read that finds the input closed is its end, one that fails stops the
// game with its failure; a standard input that someone left non-blocking is waited for like any
// other.
class StandardInput final : public std::streambuf {
public:
    // True when a read has taken more than the rest of the line from the input: the player
    // typed ahead.
    [[nodiscard]] bool holdsTypedAhead() const;

protected:
    int_type underflow() override;

private:
    std::array<char, 8192> buffer_{};
};

} // namespace console
