#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"

#include <cstdint>
#include <span>

// The shops of the town: each good is one row of what its option says, its price and what it
// does, so the price the player reads is the price the hero pays.
struct Good {
    console::Text offer;
    std::int32_t price{};
    Effect effect{};
};

// Writes a shop's line for a hero who cannot pay.
using RefusalLine = void (*)(console::Console&, const Hero&);

// The goods as numbered options from 1: "1. offer: 5 Gold".
void writeGoods(console::Console& console, std::span<const Good> goods);
// The tavern's one good, written its own way: "1. offer (5 Gold)".
void writeTavernGood(console::Console& console, std::int32_t option, const Good& good);

// The hero buys the good if they can pay: the changed counter and the gold left, or the shop's
// refusal, and nothing changes. Either line ends a block.
void sell(console::Console& console, Hero& hero, const Good& good, RefusalLine writeRefusal);
// The same for the good of the option answered; any other answer buys nothing.
void sellAnswered(console::Console& console, Hero& hero, std::span<const Good> goods,
                  std::int32_t answer, RefusalLine writeRefusal);
