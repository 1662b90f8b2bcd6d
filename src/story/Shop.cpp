#include "story/Shop.hpp"

namespace {

void writeGoldLeft(console::Console& console, const Hero& hero) {
    console.text(" und noch ");
    console.number(hero.gold);
    console.text(" Gold übrig.");
}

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
    case Effect::beer:
        console.text("Der Wirt gibt dir ein Bier und du trinkst es mit Genuss. Restgold: ");
        console.number(hero.gold);
        console.text(".");
        break;
    }
}

} // namespace

std::int32_t writeGoods(console::Console& console, std::span<const Good> goods) {
    std::int32_t option = 1;
    for (const Good& good : goods) {
        console.option(option++);
        console.text(good.offer);
        console.text(": ");
        console.number(good.price);
        console.line(" Gold");
    }
    return option;
}

std::int32_t writeTavernGood(console::Console& console, std::int32_t option, const Good& good) {
    console.option(option);
    console.text(good.offer);
    console.text(" (");
    console.number(good.price);
    console.line(" Gold)");
    return option + 1;
}

void sell(console::Console& console, Hero& hero, const Good& good, RefusalLine writeRefusal) {
    if (buy(hero, good.price, good.effect)) {
        writeStatusLine(console, hero, good.effect);
    } else {
        writeRefusal(console, hero);
    }
    console.endBlock();
}

bool visit(console::Console& console, Hero& hero, const Shop& shop) {
    const Option leaving[] = {{shop.leaving}};
    std::int32_t leavingAnswer = 0;
    return askRepeatedly(
        console,
        [&] {
            console.line(shop.greeting);
            leavingAnswer = writeGoods(console, shop.goods);
            writeOptions(console, leaving, leavingAnswer);
            console.blockGap();
        },
        [&](std::int32_t answer) {
            if (answer == leavingAnswer) {
                return AfterAnswer::leave;
            }
            if (answer >= 1 && answer < leavingAnswer) {
                sell(console, hero, shop.goods[static_cast<std::size_t>(answer) - 1],
                     shop.writeRefusal);
            }
            return AfterAnswer::askAgain;
        });
}
