#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The whole state of a run: the player's name and the hero's counters.
struct Hero {
    // The name field's width; a longer name is cut to it.
    static constexpr std::size_t maxNameBytes = 31;

    std::string name;
    std::int32_t gold = 0;
    std::int32_t weaponStrength = 0;
    std::int32_t protection = 0;
    std::int32_t hitPoints = 100;
    std::int32_t combatTalent = 1;
    std::int32_t food = 0;

    friend bool operator==(const Hero&, const Hero&) = default;
};

// What a good does to the hero once it is paid for.
enum class Effect { food, combatBook, energyDrink, weapon, armour, shield, beer };

void grantReward(Hero& hero, std::int32_t gold, std::int32_t weaponStrength);

// Takes the price only if the hero has at least that much gold and applies the effect; false,
// and nothing changes, when the hero cannot pay.
bool buy(Hero& hero, std::int32_t price, Effect effect);
