#include "state/Hero.hpp"
#include "GameDouble.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

void smithRefuses(console::Console& console, const Hero& /*hero*/) {
    console.text("Du hast nicht genug Gold!");
}

void merchantRefuses(console::Console& console, const Hero& hero) {
    console.text("Du hast nicht genug Gold! ( ");
    console.number(hero.gold);
    console.text(")");
}

TEST(Hero, StartsWithTheGivenValues) {
    const Hero hero;
    EXPECT_EQ(hero.name, "");
    EXPECT_EQ(hero.gold, 0);
    EXPECT_EQ(hero.weaponStrength, 0);
    EXPECT_EQ(hero.protection, 0);
    EXPECT_EQ(hero.hitPoints, 100);
    EXPECT_EQ(hero.combatTalent, 1);
    EXPECT_EQ(hero.food, 0);
}

TEST(Hero, RewardsAddGoldAndWeaponStrength) {
    Hero hero;
    grantReward(hero, 25, 2);
    grantReward(hero, 100, 0);
    EXPECT_EQ(hero.gold, 125);
    EXPECT_EQ(hero.weaponStrength, 2);
}

struct FirstPurchase {
    Effect effect;
    std::int32_t price;
    std::string statusLine;
};

void PrintTo(const FirstPurchase& c, std::ostream* out) { *out << c.price << " gold"; }

class PurchaseFromAFreshRecord : public testing::TestWithParam<FirstPurchase> {};

TEST_P(PurchaseFromAFreshRecord, ShowsTheChangedCounterAndTheGoldLeft) {
    const FirstPurchase& c = GetParam();
    Session session{""};
    Hero hero;
    hero.gold = 125;
    purchase(session.console, hero, c.price, c.effect, smithRefuses);
    EXPECT_EQ(session.screen.all, c.statusLine + "\n\n\n");
    EXPECT_EQ(hero.gold, 125 - c.price);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEffect, PurchaseFromAFreshRecord,
    testing::Values(
        FirstPurchase{Effect::food, 5,
                      "Du hast jetzt 1 Nahrung im Inventar und noch 120 Gold \x81"
                      "brig."},
        FirstPurchase{Effect::combatBook, 25,
                      "Du hast jetzt ein Kampftalent von 6 und noch 100 Gold \x81"
                      "brig."},
        FirstPurchase{Effect::energyDrink, 40,
                      "Du hast jetzt 110 HP und noch 85 Gold \x81"
                      "brig."},
        FirstPurchase{Effect::weapon, 55,
                      "Du hast jetzt eine Waffe mit der St\x84rke 4 und noch 70 Gold \x81"
                      "brig."},
        FirstPurchase{Effect::armour, 30,
                      "Du hast jetzt einen Schutz von 4 und noch 95 Gold \x81"
                      "brig."},
        FirstPurchase{Effect::shield, 25,
                      "Du hast jetzt einen Schutz von 2 und noch 100 Gold \x81"
                      "brig."},
        FirstPurchase{Effect::beer, 5,
                      "Der Wirt gibt dir ein Bier und du trinkst es mit Genuss. Restgold: 120."}));

TEST(Purchase, ExactlyThePriceSucceedsAndTheNextIsRefusedUnchanged) {
    Session session{""};
    Hero hero;
    grantReward(hero, 25, 2);
    purchase(session.console, hero, 25, Effect::shield, smithRefuses);
    purchase(session.console, hero, 25, Effect::shield, smithRefuses);
    EXPECT_EQ(session.screen.all, "Du hast jetzt einen Schutz von 2 und noch 0 Gold \x81"
                                  "brig.\n\n\n"
                                  "Du hast nicht genug Gold!\n\n\n");
    EXPECT_EQ(hero.gold, 0);
    EXPECT_EQ(hero.protection, 2);
}

TEST(Purchase, TheRefusalMayShowTheGoldTheHeroHas) {
    Session session{""};
    Hero hero;
    hero.gold = 20;
    purchase(session.console, hero, 25, Effect::combatBook, merchantRefuses);
    EXPECT_EQ(session.screen.all, "Du hast nicht genug Gold! ( 20)\n\n\n");
    EXPECT_EQ(hero.combatTalent, 1);
    EXPECT_EQ(hero.gold, 20);
}

TEST(Purchase, AShopWeaponReplacesTheSwordAndProtectionAddsUp) {
    Session session{""};
    Hero hero;
    grantReward(hero, 125, 2);
    purchase(session.console, hero, 55, Effect::weapon, smithRefuses);
    EXPECT_EQ(hero.weaponStrength, 4);
    purchase(session.console, hero, 40, Effect::weapon, smithRefuses);
    EXPECT_EQ(hero.weaponStrength, 4);
    EXPECT_EQ(hero.gold, 30);
    purchase(session.console, hero, 30, Effect::armour, smithRefuses);
    grantReward(hero, 25, 0);
    purchase(session.console, hero, 25, Effect::shield, smithRefuses);
    EXPECT_EQ(hero.protection, 6);
    EXPECT_EQ(hero.gold, 0);
}

TEST(Purchase, ThreeEnergyDrinksOnTheWholeReward) {
    Session session{""};
    Hero hero;
    grantReward(hero, 125, 2);
    for (int drink = 0; drink < 3; ++drink) {
        purchase(session.console, hero, 40, Effect::energyDrink, merchantRefuses);
    }
    EXPECT_EQ(hero.hitPoints, 130);
    EXPECT_EQ(hero.gold, 5);
}

} // namespace
