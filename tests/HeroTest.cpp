/*
 * Checks how rewards and purchases change a hero's counters. Each test starts from its own fresh
 * Hero, so no state passes between them and their order does not matter. Gold comes in through
 * grantReward or is set directly, then buy either takes the price and applies one effect, or
 * returns false. The parameterised suite runs one purchase for each listed effect.
 */
#include "state/Hero.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Hero, RewardsAddGoldAndWeaponStrength) {
    Hero hero;
    grantReward(hero, 25, 2);
    grantReward(hero, 100, 0);
    EXPECT_EQ(hero.gold, 125);
    EXPECT_EQ(hero.weaponStrength, 2);
}

TEST(Buy, AFreshHeroHasNoGoldAndBuysNothing) {
    Hero hero;
    EXPECT_FALSE(buy(hero, 1, Effect::food));
    EXPECT_EQ(hero.gold, 0);
    EXPECT_EQ(hero.food, 0);
    EXPECT_TRUE(buy(hero, 0, Effect::food)) << "a good for nothing is always paid for";
    EXPECT_EQ(hero.food, 1);
}

// The member pointer lets one test body read a different counter for each effect.
struct BoughtGood {
    Effect effect;
    std::int32_t Hero::*counter;
    std::int32_t afterwards; // on a fresh hero
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoughtGood; a failure then shows the effect's number.
void PrintTo(const BoughtGood& c, std::ostream* out) { *out << static_cast<int>(c.effect); }

class BuyOnAFreshHero : public testing::TestWithParam<BoughtGood> {};

TEST_P(BuyOnAFreshHero, TakesThePriceAndChangesTheGoodsCounter) {
    const BoughtGood& c = GetParam();
    Hero hero;
    hero.gold = 125;
    EXPECT_TRUE(buy(hero, 40, c.effect));
    EXPECT_EQ(hero.gold, 85);
    EXPECT_EQ(hero.*c.counter, c.afterwards);
}

// Each row holds the counter's total after the purchase, not the amount added. The beer row points
// at gold, so its 85 is simply 125 - 40.
INSTANTIATE_TEST_SUITE_P(EveryEffect, BuyOnAFreshHero,
                         testing::Values(BoughtGood{Effect::food, &Hero::food, 1},
                                         BoughtGood{Effect::combatBook, &Hero::combatTalent, 6},
                                         BoughtGood{Effect::energyDrink, &Hero::hitPoints, 110},
                                         BoughtGood{Effect::weapon, &Hero::weaponStrength, 4},
                                         BoughtGood{Effect::armour, &Hero::protection, 4},
                                         BoughtGood{Effect::shield, &Hero::protection, 2},
                                         // A beer changes nothing but the gold.
                                         BoughtGood{Effect::beer, &Hero::gold, 85}));

TEST(Buy, ExactlyThePriceSucceedsAndTheNextIsRefusedUnchanged) {
    Hero hero;
    grantReward(hero, 25, 2);
    EXPECT_TRUE(buy(hero, 25, Effect::shield));
    EXPECT_FALSE(buy(hero, 25, Effect::shield));
    EXPECT_EQ(hero.gold, 0);
    EXPECT_EQ(hero.protection, 2);
}

// The second weapon leaves the strength at 4, not 8, yet still costs its 40: 125 - 55 - 40 = 30.
// Armour and shield add up, 4 + 2 = 6.
TEST(Buy, AShopWeaponReplacesTheSwordAndProtectionAddsUp) {
    Hero hero;
    grantReward(hero, 125, 2);
    buy(hero, 55, Effect::weapon);
    EXPECT_EQ(hero.weaponStrength, 4);
    buy(hero, 40, Effect::weapon);
    EXPECT_EQ(hero.weaponStrength, 4);
    EXPECT_EQ(hero.gold, 30);
    buy(hero, 30, Effect::armour);
    grantReward(hero, 25, 0);
    buy(hero, 25, Effect::shield);
    EXPECT_EQ(hero.protection, 6);
    EXPECT_EQ(hero.gold, 0);
}

// Three drinks cost 120 of the 125 gold, so the fourth is refused with 5 left.
TEST(Buy, ThreeEnergyDrinksOnTheWholeReward) {
    Hero hero;
    grantReward(hero, 125, 2);
    for (int drink = 0; drink < 3; ++drink) {
        buy(hero, 40, Effect::energyDrink);
    }
    EXPECT_FALSE(buy(hero, 40, Effect::energyDrink));
    EXPECT_EQ(hero.hitPoints, 130);
    EXPECT_EQ(hero.gold, 5);
}

} // namespace
