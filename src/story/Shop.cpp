/*
 * Carries out a sale and words its outcome, and writes prices in two styles. sell lets buy decide
 * first and reads the hero afterwards, so the status line shows the counters as the purchase left
 * them. If buy declines, the line comes from the refusal function the shop handed in.
 */
#include "story/Shop.hpp"

namespace {

void writeGoldLeft(console::Console& console, const Hero& hero) {
    console.text(" und noch ");
    console.number(hero.gold);
    console.text(" Gold übrig.");
}

// There is no default case: a new Effect needs its own, or its sale prints nothing but the end of
// the block.
void writeStatusLine(console::Console& console, const Hero& hero, Effect effect) {
    switch (effect) {
    case Effect::food:
        console.text("Du hast jetzt ");
        console.number(hero.food);
        console.text(" Nahrung im Inventar");
        writeGoldLeft(console, hero);
        break;
    case Effect::combatBook:
        console.text("Du hast jetzt ein Kampftalent von ");
        console.number(hero.combatTalent);
        writeGoldLeft(console, hero);
        break;
    case Effect::energyDrink:
        console.text("Du hast jetzt ");
        console.number(hero.hitPoints);
        console.text(" HP");
        writeGoldLeft(console, hero);
        break;
    case Effect::weapon:
        console.text("Du hast jetzt eine Waffe mit der Stärke ");
        console.number(hero.weaponStrength);
        writeGoldLeft(console, hero);
        break;
    case Effect::armour:
    case Effect::shield:
        console.text("Du hast jetzt einen Schutz von ");
        console.number(hero.protection);
        writeGoldLeft(console, hero);
        break;
    // Beer reports no counter, so this line carries the gold itself: 12 gold before a beer at 5
    // ends in "Restgold: 7."
    case Effect::beer:
        console.text("Der Wirt gibt dir ein Bier und du trinkst es mit Genuss. Restgold: ");
        console.number(hero.gold);
        console.text(".");
        break;
    }
}

} // namespace

void writePrice(console::Console& console, std::int32_t price, PriceShown shown) {
    if (shown == PriceShown::inBrackets) {
        console.text(" (");
        console.number(price);
        console.text(" Gold)");
        return;
    }
    console.text(": ");
    console.number(price);
    console.text(" Gold");
}

void sell(console::Console& console, Hero& hero, const Sale& sale, RefusalLine writeRefusal) {
    if (buy(hero, sale.price, sale.effect)) {
        writeStatusLine(console, hero, sale.effect);
    } else {
        writeRefusal(console, hero);
    }
    // The status and refusal lines leave their row open; both are closed here, so a refusal
    // function need not end its own line.
    console.endBlock();
}
