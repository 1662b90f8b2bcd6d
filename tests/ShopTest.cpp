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
    writeGoods(session.console, twoGoods);
    writeTavernGood(session.console, 1, Good{"Ein Bier.", 5, Effect::beer});
    EXPECT_EQ(session.screen.all, "1. Brot: 5 Gold\n2. Schild: 25 Gold\n1. Ein Bier. (5 Gold)\n");
}

TEST(Goods, TheAnsweredOptionIsSoldAndAnyOtherAnswerBuysNothing) {
    Session session{""};
    Hero hero;
    hero.gold = 30;
    for (const std::int32_t unlisted : {0, 3, -1}) {
        sellAnswered(session.console, hero, twoGoods, unlisted, refuseWithTheGold);
    }
    EXPECT_EQ(session.screen.all, "");
    EXPECT_EQ(hero.gold, 30);
    sellAnswered(session.console, hero, twoGoods, 2, refuseWithTheGold);
    EXPECT_EQ(hero.protection, 2);
    EXPECT_EQ(hero.gold, 5);
}

} // namespace
