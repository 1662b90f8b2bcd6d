#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"

#include <cstdint>
#include <optional>
#include <span>

// The two shapes of every decision in the game: a question asked once, and a question asked
// again until its leaving answer. A scene lists a question's options in order and the code
// numbers them from 1, so no number is typed by hand and none can drift from its place; the
// scenes supply the texts and the reactions.

// What an answer does besides being read; false when the run ended inside it.
using Reaction = bool (*)(console::Console&, Hero&);

struct Option {
    console::Text text;
    // None: the answer is read and the scene goes on.
    Reaction react = nullptr;
};

// What closes a group of lines: the gap of a block, of a short block, or nothing.
enum class Gap { block, shortBlock, none };

void writeGap(console::Console& console, Gap gap);

// Clang 14 would compile a text built in a default member initializer into a call at run time,
// so the empty default is made once, here.
inline constexpr console::Text noText = "";

// The line that leads to a question, written with its options so that the two are read
// together, and the gap between them.
struct Asking {
    console::Text line;
    Gap gap = Gap::block;
    // A line that names the player goes on after the name with this; others have none.
    console::Text afterName = noText;
};

struct SingleQuestion {
    Asking asking;
    std::span<const Option> options{};
    Gap after = Gap::block;
};

// The asking line leads to the first asking only; the leaving option is numbered after the
// others.
struct RepeatingQuestion {
    Asking asking;
    std::span<const Option> options{};
    Option leaving;
};

// Both return false when the run ended: in a reaction, or at the end of the input.
bool ask(console::Console& console, Hero& hero, const SingleQuestion& question);
bool ask(console::Console& console, Hero& hero, const RepeatingQuestion& question);

// The parts the shops build their own questions from.

// Writes the options numbered from `first`; returns the number after the last.
std::int32_t writeOptions(console::Console& console, std::span<const Option> options,
                          std::int32_t first);
// The option `answer` picks among options numbered from `first`; none for any other answer.
const Option* optionAnswered(std::span<const Option> options, std::int32_t first,
                             std::int32_t answer);
// Gives the answered option its reaction: true when the run goes on, also for no option.
bool react(console::Console& console, Hero& hero, const Option* answered);

// Writes the question and reads the answer. A token that is no number, or a number out of
// range, costs the rest of its input line and the question is asked again; the input always
// shrinks, so this never repeats without end. Empty at the end of the input.
template <typename WriteQuestion>
std::optional<std::int32_t> readAnswer(console::Console& console, WriteQuestion writeQuestion) {
    for (;;) {
        writeQuestion();
        std::int32_t answer = 0;
        switch (console.readNumber(answer)) {
        case console::NumberRead::ok: return answer;
        case console::NumberRead::endOfInput: return std::nullopt;
        case console::NumberRead::notANumber:
            if (!console.skipRestOfLine()) {
                return std::nullopt;
            }
            break;
        }
    }
}

enum class AfterAnswer { askAgain, leave, runEnded };

// A repeating question in general: `writeQuestion` writes it between the console's
// beginQuestion and endQuestion, `reactTo` gives each answer its reaction and says how the
// question goes on. False when the run ended.
template <typename WriteQuestion, typename ReactTo>
bool askRepeatedly(console::Console& console, WriteQuestion writeQuestion, ReactTo reactTo) {
    for (;;) {
        const auto answer = readAnswer(console, [&] {
            console.beginQuestion();
            writeQuestion();
            console.endQuestion();
        });
        if (!answer) {
            return false;
        }
        switch (reactTo(*answer)) {
        case AfterAnswer::askAgain: break;
        case AfterAnswer::leave: return true;
        case AfterAnswer::runEnded: return false;
        }
    }
}
