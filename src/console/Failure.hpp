#pragma once

#include <string>
#include <string_view>

namespace console {

// What the console could no longer do. Either ends the game at once: output that cannot be
// written is lost to the player, and a keyboard that cannot be read has no player behind it.
// The end of the input is neither: it ends the game the ordinary way.
enum class Failure { output, input };

// The exit status of a game that stopped at a failure; every ending of the story gives 0.
inline constexpr int failureStatus = 1;

// The one line a stopped game leaves on standard error, line end included.
std::string failureLine(Failure failure, std::string_view reason);

// Why a call failed with this C library error number: the game's own German words for the
// common reasons (a full disk, a reader gone, a broken device, a stream not open for it, a
// directory, a missing permission), the C library's text for any other.
std::string reasonFor(Failure failure, int errorNumber);
// The same for a host that names its errors as POSIX does ("ENOSPC"), with its own text for a
// name the game has no words for.
std::string reasonForNamed(Failure failure, std::string_view errorName, std::string_view hostText);

// Writes the failure's line to standard error and ends the process with `failureStatus`. The
// edge gives the console back before: nothing of the game runs after this.
[[noreturn]] void stopAfterFailure(Failure failure, std::string_view reason);
// The same, with `reasonFor` the error number as the reason.
[[noreturn]] void stopAfterFailure(Failure failure, int errorNumber);

} // namespace console
