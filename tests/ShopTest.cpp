#include "story/Shop.hpp"
#include "GameDouble.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

void refuseWithTheGold(console::Console& console, const Hero& hero) {
    console.text("zu arm mit ");
    console.number(hero.gold);
}

struct FirstSale {
    Effect effect;
    std::int32_t price;
    std::string statusLine;
};

void PrintTo(const FirstSale& c, std::ostream* out) { *out << c.price << " gold"; }

class SaleToAFreshHero : public testing::TestWithParam<FirstSale> {};

TEST_P(SaleToAFreshHero, ShowsTheChangedCounterAndTheGoldLeft) {
    const FirstSale& c = GetParam();
    Session session{""};
    Hero hero;
    hero.gold = 125;
    sell(session.console, hero, Good{"Ware", c.price, c.effect}, refuseWithTheGold);
    EXPECT_EQ(session.screen.all, c.statusLine + "\n\n\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryEffect, SaleToAFreshHero,
    testing::Values(
        FirstSale{Effect::food, 5,
                  "Du hast jetzt 1 Nahrung im Inventar und noch 120 Gold \x81"
                  "brig."},
        FirstSale{Effect::combatBook, 25,
                  "Du hast jetzt ein Kampftalent von 6 und noch 100 Gold \x81"
                  "brig."},
        FirstSale{Effect::energyDrink, 40,
                  "Du hast jetzt 110 HP und noch 85 Gold \x81"
                  "brig."},
        FirstSale{Effect::weapon, 55,
                  "Du hast jetzt eine Waffe mit der St\x84rke 4 und noch 70 Gold \x81"
                  "brig."},
        FirstSale{Effect::armour, 30,
                  "Du hast jetzt einen Schutz von 4 und noch 95 Gold \x81"
                  "brig."},
        FirstSale{Effect::shield, 25,
                  "Du hast jetzt einen Schutz von 2 und noch 100 Gold \x81"
                  "brig."},
        FirstSale{Effect::beer, 5,
                  "Der Wirt gibt dir ein Bier und du trinkst es mit Genuss. Restgold: 120."}));

TEST(Sell, AHeroWhoCannotPayGetsTheShopsRefusalAndKeepsEverything) {
    Session session{""};
    Hero hero;
    hero.gold = 20;
    sell(session.console, hero, Good{"Buch", 25, Effect::combatBook}, refuseWithTheGold);
    EXPECT_EQ(session.screen.all, "zu arm mit 20\n\n\n");
    EXPECT_EQ(hero.combatTalent, 1);
    EXPECT_EQ(hero.gold, 20);
}

constexpr Good twoGoods[] = {{"Brot", 5, Effect::food}, {"Schild", 25, Effect::shield}};

TEST(Goods, AreNumberedFromOneWithThePriceTheHeroPays) {
    Session session{""};
    EXPECT_EQ(writeGoods(session.console, twoGoods), 3);
    EXPECT_EQ(writeTavernGood(session.console, 1, Good{"Ein Bier.", 5, Effect::beer}), 2);
    EXPECT_EQ(session.screen.all, "1. Brot: 5 Gold\n2. Schild: 25 Gold\n1. Ein Bier. (5 Gold)\n");
}

// The leaving option comes after the goods, whatever their number: a third good would move it.
TEST(Shop, SellsTheAnsweredGoodAndLeavesWithTheOptionAfterTheGoods) {
    Session session{"0 -1 4\n2\n3\n"};
    Hero hero;
    hero.gold = 30;
    const Shop shop{.greeting = "Laden:",
                    .goods = twoGoods,
                    .leaving = "Weg.",
                    .writeRefusal = refuseWithTheGold};
    EXPECT_TRUE(visit(session.console, hero, shop));
    const std::string asked = "Laden:\n1. Brot: 5 Gold\n2. Schild: 25 Gold\n3. Weg.\n\n\n";
    const std::string sold = "Du hast jetzt einen Schutz von 2 und noch 5 Gold \x81"
                             "brig.\n\n\n";
    // Unlisted answers buy nothing and ask again; 2 buys the shield; 3 leaves with no reaction.
    EXPECT_EQ(session.screen.all, asked + asked + asked + asked + sold + asked);
    EXPECT_EQ(hero.protection, 2);
    EXPECT_EQ(hero.gold, 5);
    EXPECT_EQ(session.pendingInput(), "\n");
}

} // namespace
