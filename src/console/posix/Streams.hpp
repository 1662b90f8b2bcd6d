#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Standard output and input as plain POSIX streams, for a terminal as for a file or a pipe.
namespace console {

// Writes the bytes to standard output at once. A standard output that someone left non-blocking
// is waited for when full; false once a reader has gone.
bool writeToStandardOutput(std::string_view bytes);

// Reads what standard input holds, up to the buffer's size: a terminal hands over a line at a
// time, a file or a pipe larger pieces. A read that fails, or finds the input closed, is its end
// (0); a standard input that someone left non-blocking is waited for like any other.
std::size_t readStandardInput(std::span<char> into);

} // namespace console
