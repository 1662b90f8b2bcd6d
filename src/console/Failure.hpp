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

// Writes the failure's line to standard error and ends the process with `failureStatus`. The
// edge gives the console back before: nothing of the game runs after this.
[[noreturn]] void stopAfterFailure(Failure failure, std::string_view reason);
// The same, with the C library's text for the error number as the reason.
[[noreturn]] void stopAfterFailure(Failure failure, int errorNumber);

} // namespace console
