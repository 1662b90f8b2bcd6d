#include "console/Failure.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace console {

namespace {

// The words stay in plain ASCII: the line goes to standard error, whose letters the game does
// not choose, and ASCII reads the same in every encoding a terminal or a log file may use.
// Only errors every C++ library names (those of std::errc): the table is the same on every
// system the game is built for.
struct OwnReason {
    int errorNumber;
    std::string_view name;
    std::string_view forOutput;
    std::string_view forInput;
};

constexpr std::array<OwnReason, 11> ownReasons() {
    return {{
        {ENOSPC, "ENOSPC", "kein Speicherplatz mehr frei", "kein Speicherplatz mehr frei"},
        {EFBIG, "EFBIG", "die Datei darf nicht weiter wachsen",
         "die Datei darf nicht weiter wachsen"},
        {EPIPE, "EPIPE", "niemand liest mehr aus der Pipe", "niemand liest mehr aus der Pipe"},
        {EIO, "EIO", "Ein-/Ausgabefehler", "Ein-/Ausgabefehler"},
        // A stream that is closed, or open only the other way.
        {EBADF, "EBADF", "nicht beschreibbar", "nicht lesbar"},
        {EISDIR, "EISDIR", "ist ein Verzeichnis", "ist ein Verzeichnis"},
        {EACCES, "EACCES", "keine Berechtigung", "keine Berechtigung"},
        {EPERM, "EPERM", "nicht erlaubt", "nicht erlaubt"},
        {EROFS, "EROFS", "das Dateisystem ist nur lesbar", "das Dateisystem ist nur lesbar"},
        {ECONNRESET, "ECONNRESET", "Verbindung abgebrochen", "Verbindung abgebrochen"},
        {ENOMEM, "ENOMEM", "kein Arbeitsspeicher mehr frei", "kein Arbeitsspeicher mehr frei"},
    }};
}

// The C library's name for an error number ("EINVAL"), empty where it has none to give.
std::string_view errorNameOf(int errorNumber) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    const char* name = strerrorname_np(errorNumber);
    return name != nullptr ? std::string_view{name} : std::string_view{};
#else
    static_cast<void>(errorNumber);
    return {};
#endif
}

template <typename Matches> const OwnReason* findOwnReason(Matches matches) {
    static constexpr std::array reasons = ownReasons();
    const auto* found = std::find_if(reasons.begin(), reasons.end(), matches);
    return found == reasons.end() ? nullptr : found;
}

std::string wordsOf(const OwnReason& reason, Failure failure) {
    return std::string{failure == Failure::output ? reason.forOutput : reason.forInput};
}

} // namespace

std::string failureLine(Failure failure, std::string_view reason) {
    std::string line = failure == Failure::output ? "ulv: Ausgabe fehlgeschlagen: "
                                                  : "ulv: Eingabe fehlgeschlagen: ";
    line.append(reason);
    line.push_back('\n');
    return line;
}

std::string generalReason(std::string_view errorName) {
    return "Systemfehler " + std::string{errorName};
}

std::string generalReason(long errorNumber) {
    return generalReason("Nr. " + std::to_string(errorNumber));
}

std::string reasonFor(Failure failure, int errorNumber) {
    const OwnReason* own =
        findOwnReason([errorNumber](const OwnReason& r) { return r.errorNumber == errorNumber; });
    if (own != nullptr) {
        return wordsOf(*own, failure);
    }
    const std::string_view name = errorNameOf(errorNumber);
    return name.empty() ? generalReason(errorNumber) : generalReason(name);
}

std::string reasonForNamed(Failure failure, std::string_view errorName) {
    const OwnReason* own =
        findOwnReason([errorName](const OwnReason& r) { return r.name == errorName; });
    if (own != nullptr) {
        return wordsOf(*own, failure);
    }
    return errorName.empty() ? std::string{"unbekannter Systemfehler"} : generalReason(errorName);
}

void stopAfterFailure(Failure failure, std::string_view reason) {
    const std::string line = failureLine(failure, reason);
    // Standard error may have failed as well (the same terminal gone): the status still tells.
    static_cast<void>(std::fwrite(line.data(), 1, line.size(), stderr));
    // exit, not _Exit: the C library's buffers are flushed and its exit handlers run.
    std::exit(failureStatus);
}

void stopAfterFailure(Failure failure, int errorNumber) {
    stopAfterFailure(failure, reasonFor(failure, errorNumber));
}

} // namespace console
