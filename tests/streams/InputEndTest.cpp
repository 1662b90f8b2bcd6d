// How the input ends on a real terminal: the file buffer reports a read error (the stream
// closed, the terminal gone) by throwing, and Ctrl-D by one end of file after which the terminal
// waits for more. To the game both are the end of the input: every read reports it, the
// terminal is not asked again, nothing more is printed and the run ends normally.

#include "../GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

namespace {

enum class InputEnd { readError, endOfFileOnce };

// Delivers `typed`, then ends as a terminal does. Every read past that end would wait for the
// player on a real terminal, so here it is only counted.
class TerminalInput final : public std::streambuf {
public:
    TerminalInput(std::string typed, InputEnd end) : typed_{std::move(typed)}, end_{end} {
        setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
    }

    [[nodiscard]] int readsPastTheEnd() const { return reads_ - 1; }

protected:
    int_type underflow() override {
        ++reads_;
        if (end_ == InputEnd::readError) {
            throw std::ios_base::failure{"read error"};
        }
        return traits_type::eof();
    }

private:
    std::string typed_;
    InputEnd end_;
    int reads_ = 0;
};

struct TerminalSession {
    TerminalSession(std::string typed, InputEnd end)
        : buffer{std::move(typed), end}, console{buffer, screen, keys, console::Encoding::cp850} {}

    TerminalInput buffer;
    RecordingSink screen;
    CountingKeys keys;
    console::Console console;
};

void PrintTo(InputEnd end, std::ostream* out) {
    *out << (end == InputEnd::readError ? "a read error" : "Ctrl-D");
}

class EndOfTerminalInput : public testing::TestWithParam<InputEnd> {};

TEST_P(EndOfTerminalInput, EndsEveryKindOfReadAndIsNotAskedAgain) {
    TerminalSession session{"", GetParam()};
    std::int32_t number = 7;
    EXPECT_EQ(session.console.readKey(), std::nullopt);
    EXPECT_EQ(session.console.readWord(31), std::nullopt);
    EXPECT_EQ(session.console.readNumber(number), console::NumberRead::endOfInput);
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(session.console.skipRestOfLine());
    EXPECT_FALSE(session.console.finalWait("Ende."));
    EXPECT_EQ(session.keys.pauses, 0) << "the final wait paused after the input had ended";
    EXPECT_EQ(session.buffer.readsPastTheEnd(), 0);
}

TEST_P(EndOfTerminalInput, EndsAWordOrNumberThatWasBeingTyped) {
    TerminalSession word{"  Anna", GetParam()};
    EXPECT_EQ(word.console.readWord(31), "Anna");
    EXPECT_EQ(word.console.readKey(), std::nullopt);
    EXPECT_EQ(word.buffer.readsPastTheEnd(), 0);

    TerminalSession number{"12", GetParam()};
    std::int32_t answer = 0;
    EXPECT_EQ(number.console.readNumber(answer), console::NumberRead::ok);
    EXPECT_EQ(answer, 12);
    EXPECT_EQ(number.console.readNumber(answer), console::NumberRead::endOfInput);
    EXPECT_EQ(number.buffer.readsPastTheEnd(), 0);

    TerminalSession rest{"abc", GetParam()};
    EXPECT_FALSE(rest.console.skipRestOfLine());
}

TEST_P(EndOfTerminalInput, EndsTheWholeGameLikeTheEndOfAFile) {
    for (const std::string typed : {"", "s\nAnna\n1\n", "s Anna 1 3 1 5 2 4 2"}) {
        TerminalSession terminal{typed, GetParam()};
        Session file{typed};
        Hero terminalHero;
        Hero fileHero;
        playUlv(terminal.console, terminalHero);
        playUlv(file.console, fileHero);
        EXPECT_EQ(terminal.screen.all, file.screen.all) << typed;
        EXPECT_EQ(terminal.keys.pauses, file.keys.pauses) << typed;
        EXPECT_EQ(terminal.buffer.readsPastTheEnd(), 0) << typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, EndOfTerminalInput,
                         testing::Values(InputEnd::readError, InputEnd::endOfFileOnce),
                         [](const testing::TestParamInfo<InputEnd>& end) {
                             return end.param == InputEnd::readError ? "ReadError" : "CtrlD";
                         });

} // namespace
