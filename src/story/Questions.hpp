#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

// Every decision of the story has one shape: a question with its options in order, numbered
// from 1 by the code, each with what follows when it is picked written beside it. A question
// that repeats is asked again after each answer until its last option, the leaving one, is
// picked. A scene supplies the texts; no number is typed by hand and none can drift from its
// place.

// One run of the story: where it is told, whom it happens to, and whether it is over (the
// input ended, or the hero died). Once it is over, nothing more is asked or told.
struct Run {
    console::Console& console;
    Hero& hero;
    bool over = false;
};

// What closes a group of lines: the gap of a block, of a short block, or nothing.
enum class Gap { block, shortBlock, none };

// Lines told together, and the gap after them.
struct Lines {
    std::initializer_list<console::Text> lines;
    Gap gap = Gap::block;
};

void tell(console::Console& console, const Lines& told);

// A part of the story that does more than tell: gold, goods, a fight, a death, the scenes that
// follow an answer.
using Act = void (*)(Run&);

// The parts one after another, each only while the run goes on.
void play(Run& run, std::initializer_list<Act> parts);

// A good an option sells: its price, shown in its line, and what it does to the hero.
struct Sale {
    std::int32_t price = 0;
    Effect effect{};
};

struct Option {
    console::Text text;
    // Told when the option is picked, before the question goes on.
    Lines reply{{}, Gap::none};
    // What the game does then, where it does more than tell.
    Act act = nullptr;
    // Where the option is a good for sale: picking it buys it, if the hero can pay.
    std::optional<Sale> sale{};
};

// A good for sale in a shop's list: "offer: 5 Gold".
constexpr Option good(console::Text offer, std::int32_t price, Effect effect) {
    return {.text = offer, .sale = Sale{price, effect}};
}

// How a shop writes the price in its goods' lines, and what it says to a hero who cannot pay.
enum class PriceShown { afterColon, inBrackets };
using RefusalLine = void (*)(console::Console&, const Hero&);

struct Seller {
    PriceShown priceShown = PriceShown::afterColon;
    RefusalLine refusal = nullptr;
};

enum class Repeats { no, untilLeaving };

struct Question {
    // The lines that lead to the question, written with its options so that the two are read
    // together: before the first asking only, or before every asking where each is a visit.
    Lines asking;
    bool askingEveryTime = false;
    std::span<const Option> options;
    Repeats repeats = Repeats::no;
    // The gap between the options and the answer.
    Gap after = Gap::block;
    // Where the options are goods: how they are sold.
    Seller seller{};
};

// Asks until an answer moves the question on: a token that is no number, or a number out of
// range, costs the rest of its input line and the question is asked again; the input always
// shrinks, so this never repeats without end. Does nothing once the run is over.
void ask(Run& run, const Question& question);
