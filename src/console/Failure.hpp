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
// directory, a missing permission, ...), the general reason with the error's name for any other.
// The system's own text is never used: it is English on most systems.
std::string reasonFor(Failure failure, int errorNumber);
// The same for a host that names its errors as POSIX does ("ENOSPC"); an error without a name
// is an unknown one.
std::string reasonForNamed(Failure failure, std::string_view errorName);
// The reason for an error the game has no words of its own for: "Systemfehler" and its name
// ("EINVAL"), or its number where the system gives no name (a Windows error's, for instance).
std::string generalReason(std::string_view errorName);
std::string generalReason(long errorNumber);

// Writes the failure's line to standard error and ends the process with `failureStatus`. The
// edge gives the console back before: nothing of the game runs after this.
[[noreturn]] void stopAfterFailure(Failure failure, std::string_view reason);
// The same, with `reasonFor` the error number as the reason.
[[noreturn]] void stopAfterFailure(Failure failure, int errorNumber);

} // namespace console
