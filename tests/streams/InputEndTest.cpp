// How the input ends on a real terminal: Ctrl-D gives one end of file, after which the terminal
// waits for more. To the game that is the end of the input: every read reports it, the terminal
// is not asked again, nothing more is printed and the run ends normally.

#include "../GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>

namespace {

// Delivers `typed`, then ends as a terminal does. Every read past that end would wait for the
// player on a real terminal, so here it is only counted.
class TerminalInput final : public std::streambuf {
public:
    explicit TerminalInput(std::string typed) : typed_{std::move(typed)} {
        setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
    }

    [[nodiscard]] int readsPastTheEnd() const { return reads_ - 1; }

protected:
    int_type underflow() override {
        ++reads_;
        return traits_type::eof();
    }

private:
    std::string typed_;
    int reads_ = 0;
};

struct TerminalSession {
    explicit TerminalSession(std::string typed)
        : buffer{std::move(typed)}, console{buffer, screen, keys, console::Encoding::cp850} {}

    TerminalInput buffer;
    RecordingSink screen;
    CountingKeys keys;
    console::Console console;
};

TEST(EndOfTerminalInput, EndsEveryKindOfReadAndIsNotAskedAgain) {
    TerminalSession session{""};
    std::int32_t number = 7;
    EXPECT_EQ(session.console.readKey(), std::nullopt);
    EXPECT_EQ(session.console.readWord(31), std::nullopt);
    EXPECT_EQ(session.console.readNumber(number), console::NumberRead::endOfInput);
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(session.console.skipRestOfLine());
    EXPECT_FALSE(session.console.finalWait());
    EXPECT_EQ(session.keys.pauses, 0) << "the final wait paused after the input had ended";
    EXPECT_EQ(session.buffer.readsPastTheEnd(), 0);
}

TEST(EndOfTerminalInput, EndsAWordOrNumberThatWasBeingTyped) {
    TerminalSession word{"  Anna"};
    EXPECT_EQ(word.console.readWord(31), "Anna");
    EXPECT_EQ(word.console.readKey(), std::nullopt);
    EXPECT_EQ(word.buffer.readsPastTheEnd(), 0);

    TerminalSession number{"12"};
    std::int32_t answer = 0;
    EXPECT_EQ(number.console.readNumber(answer), console::NumberRead::ok);
    EXPECT_EQ(answer, 12);
    EXPECT_EQ(number.console.readNumber(answer), console::NumberRead::endOfInput);
    EXPECT_EQ(number.buffer.readsPastTheEnd(), 0);

    TerminalSession rest{"abc"};
    EXPECT_FALSE(rest.console.skipRestOfLine());
}

TEST(EndOfTerminalInput, EndsTheWholeGameLikeTheEndOfAFile) {
    for (const std::string typed : {"", "s\nAnna\n1\n", "s Anna 1 3 1 5 2 4 2"}) {
        TerminalSession terminal{typed};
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

} // namespace
