#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"
#include "story/Questions.hpp"

#include <cstdint>

// The shops of the town sell from options of their questions: each good is one row of what its
// option says, its price and what it does, so the price the player reads is the price the hero
// pays.

// The price at the end of a good's line, as its shop shows it.
void writePrice(console::Console& console, std::int32_t price, PriceShown shown);

// The hero buys the good if they can pay: the changed counter and the gold left, or the shop's
// refusal, and nothing changes. Either line ends a block.
void sell(console::Console& console, Hero& hero, const Sale& sale, RefusalLine writeRefusal);
