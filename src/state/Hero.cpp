#include "state/Hero.hpp"

#include "console/Console.hpp"

namespace {

// The weapons the shops sell are all of this strength: a new one replaces the old.
constexpr std::int32_t shopWeaponStrength = 4;

void apply(Hero& hero, Effect effect) {
    switch (effect) {
    case Effect::food: hero.food += 1; break;
    case Effect::combatBook: hero.combatTalent += 5; break;
    case Effect::energyDrink: hero.hitPoints += 10; break;
    case Effect::weapon: hero.weaponStrength = shopWeaponStrength; break;
    case Effect::armour: hero.protection += 4; break;
    case Effect::shield: hero.protection += 2; break;
    case Effect::beer: break;
    }
}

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

void grantReward(Hero& hero, std::int32_t gold, std::int32_t weaponStrength) {
    hero.gold += gold;
    hero.weaponStrength += weaponStrength;
}

void purchase(console::Console& console, Hero& hero, std::int32_t price, Effect effect,
              RefusalLine writeRefusal) {
    if (hero.gold >= price) {
        hero.gold -= price;
        apply(hero, effect);
        writeStatusLine(console, hero, effect);
    } else {
        writeRefusal(console, hero);
    }
    console.endBlock();
}
