#pragma once

#include "console/Console.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>

// The two shapes of every decision in the game: a question asked once, and a question asked
// again until its leaving answer. The scenes supply the texts and the reactions.

// What follows the options: the gap of a block, or nothing.
enum class AfterOptions { blockGap, nothing };

void writeOptions(console::Console& console, std::initializer_list<console::Text> options,
                  AfterOptions after);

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

inline std::optional<std::int32_t> askOnce(console::Console& console,
                                           std::initializer_list<console::Text> options,
                                           AfterOptions after = AfterOptions::blockGap) {
    return readAnswer(console, [&] { writeOptions(console, options, after); });
}

// Writes the opening lines and the options, then hands each answer to `react`, until the
// leaving answer has had its reaction. `react` returns false when the run ended inside it; so
// does this, also at the end of the input.
template <typename WriteOpening, typename React>
bool askUntil(console::Console& console, std::int32_t leavingAnswer, WriteOpening writeOpening,
              std::initializer_list<console::Text> options, React react) {
    for (;;) {
        const auto answer = readAnswer(console, [&] {
            writeOpening();
            writeOptions(console, options, AfterOptions::blockGap);
        });
        if (!answer || !react(*answer)) {
            return false;
        }
        if (*answer == leavingAnswer) {
            return true;
        }
    }
}

template <typename React>
bool askUntil(console::Console& console, std::int32_t leavingAnswer,
              std::initializer_list<console::Text> options, React react) {
    return askUntil(
        console, leavingAnswer, [] {}, options, react);
}
