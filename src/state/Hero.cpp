#include "state/Hero.hpp"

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

} // namespace

void grantReward(Hero& hero, std::int32_t gold, std::int32_t weaponStrength) {
    hero.gold += gold;
    hero.weaponStrength += weaponStrength;
}

bool buy(Hero& hero, std::int32_t price, Effect effect) {
    if (hero.gold < price) {
        return false;
    }
    hero.gold -= price;
    apply(hero, effect);
    return true;
}
