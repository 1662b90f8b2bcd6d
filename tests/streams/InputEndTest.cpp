// How the input ends on a real terminal: Ctrl-D gives one end of file, after which the terminal
// waits for more. To the game that is the end of the input: every read reports it, the terminal
// is not asked again, nothing more is printed and the run ends normally.

#include "../GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(EndOfTerminalInput, EndsEveryKindOfReadAndIsNotAskedAgain) {
    Session session{""};
    std::int32_t number = 7;
    EXPECT_EQ(session.console.readKey(), std::nullopt);
    EXPECT_EQ(session.console.readWord(31), std::nullopt);
    EXPECT_EQ(session.console.readNumber(number), console::NumberRead::endOfInput);
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(session.console.skipRestOfLine());
    session.console.finalWait("Ende.");
    EXPECT_EQ(session.keys.pauses, 0) << "the final wait paused after the input had ended";
    EXPECT_EQ(session.input.asksAfterTheEnd(), 0);
}

TEST(EndOfTerminalInput, EndsAWordOrNumberThatWasBeingTyped) {
    Session word{"  Anna"};
    EXPECT_EQ(word.console.readWord(31), "Anna");
    EXPECT_EQ(word.console.readKey(), std::nullopt);
    EXPECT_EQ(word.input.asksAfterTheEnd(), 0);

    Session number{"12"};
    std::int32_t answer = 0;
    EXPECT_EQ(number.console.readNumber(answer), console::NumberRead::ok);
    EXPECT_EQ(answer, 12);
    EXPECT_EQ(number.console.readNumber(answer), console::NumberRead::endOfInput);
    EXPECT_EQ(number.input.asksAfterTheEnd(), 0);

    Session rest{"abc"};
    EXPECT_FALSE(rest.console.skipRestOfLine());
    EXPECT_EQ(rest.input.asksAfterTheEnd(), 0);
}

TEST(EndOfTerminalInput, EndsTheWholeGameWithoutAskingAgain) {
    for (const std::string typed : {"", "s\nAnna\n1\n", "s Anna 1 3 1 5 2 4 2"}) {
        Session session{typed};
        Hero hero;
        playUlv(session.console, hero);
        EXPECT_EQ(session.input.asksAfterTheEnd(), 0) << typed;
    }
}

} // namespace
