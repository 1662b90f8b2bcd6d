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

// The line goes to standard error, whose encoding the game does not choose: its own words stay
// ASCII, so that no terminal or log shows them garbled.
TEST_P(ReasonForAnErrorNumber, IsTheGamesOwnAsciiWordsOrTheSystemsText) {
    const NumberedReason& c = GetParam();
    const std::string reason = console::reasonFor(c.failure, c.errorNumber);
    EXPECT_EQ(reason, c.reason);
    EXPECT_TRUE(std::all_of(reason.begin(), reason.end(), [](char letter) {
        return static_cast<unsigned char>(letter) < 0x80;
    })) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReasonForAnErrorNumber,
    testing::Values(
        NumberedReason{"FullDisk", Failure::output, ENOSPC, "kein Speicherplatz mehr frei"},
        NumberedReason{"ReaderGone", Failure::output, EPIPE, "kein Leser mehr an der Pipe"},
        NumberedReason{"BrokenDeviceAtOutput", Failure::output, EIO, "Ein-/Ausgabefehler"},
        NumberedReason{"BrokenDeviceAtInput", Failure::input, EIO, "Ein-/Ausgabefehler"},
        // A stream closed, or open only the other way, is told by what it cannot do.
        NumberedReason{"OutputNotOpenForWriting", Failure::output, EBADF, "nicht beschreibbar"},
        NumberedReason{"InputNotOpenForReading", Failure::input, EBADF, "nicht lesbar"},
        NumberedReason{"InputIsADirectory", Failure::input, EISDIR, "ist ein Verzeichnis"},
        NumberedReason{"NoPermission", Failure::output, EACCES, "keine Berechtigung"},
        NumberedReason{"AnyOtherIsTheSystems", Failure::output, EINVAL, std::strerror(EINVAL)},
        NumberedReason{"NotPermittedIsTheSystems", Failure::input, EPERM, std::strerror(EPERM)}),
    [](const testing::TestParamInfo<NumberedReason>& param) { return param.param.name; });

struct NamedReason {
    const char* name;
    Failure failure;
    const char* errorName;
    const char* hostText;
    std::string reason;
};

void PrintTo(const NamedReason& c, std::ostream* out) { *out << c.name; }

class ReasonForANamedError : public testing::TestWithParam<NamedReason> {};

// The web's node launcher names its errors as POSIX does; the same words must come out as for
// the error's number.
TEST_P(ReasonForANamedError, IsTheGamesWordsForTheNameOrTheHostsText) {
    const NamedReason& c = GetParam();
    EXPECT_EQ(console::reasonForNamed(c.failure, c.errorName, c.hostText), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReasonForANamedError,
    testing::Values(NamedReason{"FullDisk", Failure::output, "ENOSPC", "no space left on device",
                                "kein Speicherplatz mehr frei"},
                    NamedReason{"ReaderGone", Failure::output, "EPIPE", "broken pipe",
                                "kein Leser mehr an der Pipe"},
                    NamedReason{"InputNotOpenForReading", Failure::input, "EBADF",
                                "bad file descriptor", "nicht lesbar"},
                    NamedReason{"InputIsADirectory", Failure::input, "EISDIR",
                                "illegal operation on a directory", "ist ein Verzeichnis"},
                    NamedReason{"UnknownNameKeepsTheHostsText", Failure::output, "EINVAL",
                                "invalid argument", "invalid argument"},
                    NamedReason{"NoNameKeepsTheHostsText", Failure::input, "", "the page went away",
                                "the page went away"}),
    [](const testing::TestParamInfo<NamedReason>& param) { return param.param.name; });

TEST(FailureLine, NamesTheStreamThenTheReasonOnOneLine) {
    EXPECT_EQ(console::failureLine(Failure::output, "kein Speicherplatz mehr frei"),
              "ulv: Ausgabe fehlgeschlagen: kein Speicherplatz mehr frei\n");
    EXPECT_EQ(console::failureLine(Failure::input, "ist ein Verzeichnis"),
              "ulv: Eingabe fehlgeschlagen: ist ein Verzeichnis\n");
}

} // namespace
