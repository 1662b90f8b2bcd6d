#include "console/Failure.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

std::string failureLine(Failure failure, std::string_view reason) {
    std::string line = failure == Failure::output ? "ulv: Ausgabe fehlgeschlagen: "
                                                  : "ulv: Eingabe fehlgeschlagen: ";
    line.append(reason);
    line.push_back('\n');
    return line;
}

void stopAfterFailure(Failure failure, std::string_view reason) {
    const std::string line = failureLine(failure, reason);
    // Standard error may have failed as well (the same terminal gone): the status still tells.
    static_cast<void>(std::fwrite(line.data(), 1, line.size(), stderr));
    // exit, not _Exit: the C library's buffers are flushed and its exit handlers run.
    std::exit(failureStatus);
}

void stopAfterFailure(Failure failure, int errorNumber) {
    stopAfterFailure(failure, std::strerror(errorNumber));
}

} // namespace console
