/*
 * Checks what a sale prints and what it changes in the hero, first by calling sell directly, then
 * through ask with a small shop of two goods. The Session supplies the typed answers and collects
 * the output, which is compared whole, so a missing blank line or an extra asking fails too. Both
 * levels use the same refusal function.
 */
#include "story/Shop.hpp"
#include "GameDouble.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes no line end of its own: the three that follow the refusal in the expected output come
// from the code that calls it.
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
    // 125 gold covers the dearest row, 55, so no row reaches the refusal, and each status line
    // names 125 minus its price, such as 70 after the weapon.
    hero.gold = 125;
    sell(session.console, hero, Sale{c.price, c.effect}, refuseWithTheGold);
    EXPECT_EQ(session.screen.all, c.statusLine + "\n\n\n");
}

// The literals are split after \x81 because a hex escape takes in every hex digit that follows,
// and the b of "brig" is one; \x84rke needs no split, since r is not.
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
    sell(session.console, hero, Sale{25, Effect::combatBook}, refuseWithTheGold);
    EXPECT_EQ(session.screen.all, "zu arm mit 20\n\n\n");
    EXPECT_EQ(hero.combatTalent, 1);
    EXPECT_EQ(hero.gold, 20);
}

constexpr Option twoGoods[] = {
    good("Brot", 5, Effect::food), good("Schild", 25, Effect::shield), {"Weg."}};

// A shop is a question that repeats: its greeting on every asking, its goods numbered from 1
// with the price the hero pays, the leaving option after them. Unlisted answers buy nothing and
// ask again; 2 buys the shield; 3 leaves with no reaction.
TEST(Shop, SellsTheAnsweredGoodAndLeavesWithTheOptionAfterTheGoods) {
    struct ShopCase {
        PriceShown priceShown;
        std::string asked;
    };
    for (const ShopCase& c :
         {ShopCase{PriceShown::afterColon,
                   "Laden:\n1. Brot: 5 Gold\n2. Schild: 25 Gold\n3. Weg.\n\n\n"},
          ShopCase{PriceShown::inBrackets,
                   "Laden:\n1. Brot (5 Gold)\n2. Schild (25 Gold)\n3. Weg.\n\n\n"}}) {
        // Five answers make five askings: 0, -1 and 4 fall outside options 1 to 3, 2 buys the
        // shield for 25 of the 30 gold, and 3 leaves.
        Session session{"0 -1 4\n2\n3\n"};
        Hero hero;
        hero.gold = 30;
        ::Run run{session.console, hero};
        ask(run, {.asking = {{"Laden:"}, Gap::none},
                  .askingEveryTime = true,
                  .options = twoGoods,
                  .repeats = Repeats::untilLeaving,
                  .seller = {c.priceShown, refuseWithTheGold}});
        const std::string sold = "Du hast jetzt einen Schutz von 2 und noch 5 Gold \x81"
                                 "brig.\n\n\n";
        EXPECT_EQ(session.screen.all, c.asked + c.asked + c.asked + c.asked + sold + c.asked);
        EXPECT_FALSE(run.over);
        EXPECT_EQ(hero.protection, 2);
        EXPECT_EQ(hero.gold, 5);
        // The line end after the 3 stays unread: ask takes nothing beyond the leaving answer.
        EXPECT_EQ(session.pendingInput(), "\n");
    }
}

// A hero who cannot pay hears the shop's refusal where the good would have been sold.
TEST(Shop, RefusesAHeroWhoCannotPayAndAsksAgain) {
    Session session{"2\n3\n"};
    Hero hero;
    hero.gold = 20;
    ::Run run{session.console, hero};
    // The price form is left unset here; the expected text below holds ask to the colon form in
    // that case.
    ask(run, {.asking = {{"Laden:"}, Gap::none},
              .askingEveryTime = true,
              .options = twoGoods,
              .repeats = Repeats::untilLeaving,
              .seller = {.refusal = refuseWithTheGold}});
    const std::string asked = "Laden:\n1. Brot: 5 Gold\n2. Schild: 25 Gold\n3. Weg.\n\n\n";
    EXPECT_EQ(session.screen.all, asked + "zu arm mit 20\n\n\n" + asked);
    EXPECT_EQ(hero.gold, 20);
}

} // namespace
