#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"
#include "story/Questions.hpp"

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

// The goods as options numbered from 1: "1. offer: 5 Gold"; returns the number after the last.
std::int32_t writeGoods(console::Console& console, std::span<const Good> goods);
// The tavern's good, written its own way: "1. offer (5 Gold)"; returns the number after it.
std::int32_t writeTavernGood(console::Console& console, std::int32_t option, const Good& good);

// The hero buys the good if they can pay: the changed counter and the gold left, or the shop's
// refusal, and nothing changes. Either line ends a block.
void sell(console::Console& console, Hero& hero, const Good& good, RefusalLine writeRefusal);

// A shop that sells and nothing else: its greeting and its goods on every asking, then the
// option that leaves it, numbered after the goods. An answer that is no good buys nothing.
struct Shop {
    console::Text greeting;
    std::span<const Good> goods;
    console::Text leaving;
    RefusalLine writeRefusal;
};

// False when the input ended.
bool visit(console::Console& console, Hero& hero, const Shop& shop);
