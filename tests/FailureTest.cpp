#include "console/Failure.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

using console::Failure;

namespace {

struct NumberedReason {
    const char* name;
    Failure failure;
    int errorNumber;
    std::string reason;
};

void PrintTo(const NumberedReason& c, std::ostream* out) { *out << c.name; }

class ReasonForAnErrorNumber : public testing::TestWithParam<NumberedReason> {};

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char letter) { return static_cast<unsigned char>(letter) < 0x80; });
}

// The line goes to standard error, whose encoding the game does not choose: its own words stay
// ASCII, so that no terminal or log shows them garbled.
TEST_P(ReasonForAnErrorNumber, IsTheGamesOwnAsciiWords) {
    const NumberedReason& c = GetParam();
    const std::string reason = console::reasonFor(c.failure, c.errorNumber);
    EXPECT_EQ(reason, c.reason);
    EXPECT_TRUE(isAscii(reason)) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReasonForAnErrorNumber,
    testing::Values(
        NumberedReason{"FullDisk", Failure::output, ENOSPC, "kein Speicherplatz mehr frei"},
        NumberedReason{"ReaderGone", Failure::output, EPIPE, "niemand liest mehr aus der Pipe"},
        NumberedReason{"BrokenDeviceAtOutput", Failure::output, EIO, "Ein-/Ausgabefehler"},
        NumberedReason{"BrokenDeviceAtInput", Failure::input, EIO, "Ein-/Ausgabefehler"},
        // A stream closed, or open only the other way, is told by what it cannot do.
        NumberedReason{"OutputNotOpenForWriting", Failure::output, EBADF, "nicht beschreibbar"},
        NumberedReason{"InputNotOpenForReading", Failure::input, EBADF, "nicht lesbar"},
        NumberedReason{"InputIsADirectory", Failure::input, EISDIR, "ist ein Verzeichnis"},
        NumberedReason{"NoPermission", Failure::output, EACCES, "keine Berechtigung"},
        NumberedReason{"NotPermitted", Failure::input, EPERM, "nicht erlaubt"},
        NumberedReason{"FileAtItsLimit", Failure::output, EFBIG,
                       "die Datei darf nicht weiter wachsen"}),
    [](const testing::TestParamInfo<NumberedReason>& param) { return param.param.name; });

// An error without words of its own is still told in German: the general reason with the
// error's name, or its number where the C library knows no names.
TEST(ReasonForAnErrorNumber, WithoutWordsOfItsOwnIsTheGeneralReasonWithTheErrorsName) {
    const std::string reason = console::reasonFor(Failure::input, EINVAL);
#ifdef __GLIBC__
    EXPECT_EQ(reason, "Systemfehler EINVAL");
#else
    EXPECT_EQ(reason, "Systemfehler Nr. " + std::to_string(EINVAL));
#endif
}

// Whatever the error, the reason is the game's German in ASCII, never the system's English.
TEST(ReasonForAnErrorNumber, IsNeverTheSystemsText) {
    for (int errorNumber = 1; errorNumber < 200; ++errorNumber) {
        for (const Failure failure : {Failure::output, Failure::input}) {
            const std::string reason = console::reasonFor(failure, errorNumber);
            EXPECT_NE(reason, std::strerror(errorNumber)) << errorNumber;
            EXPECT_FALSE(reason.empty()) << errorNumber;
            EXPECT_TRUE(isAscii(reason)) << errorNumber << ": " << reason;
        }
    }
}

TEST(GeneralReason, NamesTheErrorOrItsNumber) {
    EXPECT_EQ(console::generalReason("EBADFD"), "Systemfehler EBADFD");
    EXPECT_EQ(console::generalReason(1117L), "Systemfehler Nr. 1117");
}

struct NamedReason {
    const char* name;
    Failure failure;
    const char* errorName;
    std::string reason;
};

void PrintTo(const NamedReason& c, std::ostream* out) { *out << c.name; }

class ReasonForANamedError : public testing::TestWithParam<NamedReason> {};

// The web's node launcher names its errors as POSIX does; the same words must come out as for
// the error's number.
TEST_P(ReasonForANamedError, IsTheGamesWordsForTheName) {
    const NamedReason& c = GetParam();
    EXPECT_EQ(console::reasonForNamed(c.failure, c.errorName), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReasonForANamedError,
    testing::Values(
        NamedReason{"FullDisk", Failure::output, "ENOSPC", "kein Speicherplatz mehr frei"},
        NamedReason{"ReaderGone", Failure::output, "EPIPE", "niemand liest mehr aus der Pipe"},
        NamedReason{"InputNotOpenForReading", Failure::input, "EBADF", "nicht lesbar"},
        NamedReason{"InputIsADirectory", Failure::input, "EISDIR", "ist ein Verzeichnis"},
        NamedReason{"UnknownNameIsTheGeneralReason", Failure::output, "EINVAL",
                    "Systemfehler EINVAL"},
        NamedReason{"NoNameIsAnUnknownError", Failure::input, "", "unbekannter Systemfehler"}),
    [](const testing::TestParamInfo<NamedReason>& param) { return param.param.name; });

TEST(FailureLine, NamesTheStreamThenTheReasonOnOneLine) {
    EXPECT_EQ(console::failureLine(Failure::output, "kein Speicherplatz mehr frei"),
              "ulv: Ausgabe fehlgeschlagen: kein Speicherplatz mehr frei\n");
    EXPECT_EQ(console::failureLine(Failure::input, "ist ein Verzeichnis"),
              "ulv: Eingabe fehlgeschlagen: ist ein Verzeichnis\n");
}

} // namespace
