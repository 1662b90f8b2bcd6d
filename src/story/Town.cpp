#include "story/Questions.hpp"
#include "story/Scenes.hpp"
#include "story/Shop.hpp"

// The Plauderecke: the only place the player can come back to. The town, its three shops and
// the innkeeper's question nest as loops, each returning to the one above.

namespace {

constexpr Good merchantsGoods[] = {
    {"1 x Nahrung(Heilt 10 HP und Hunger)", 5, Effect::food},
    {"1 x Buch des Kampfes (verbessert deine Kampffertigkeit um 5)", 25, Effect::combatBook},
    {"1 x Red-Bull(eröht die HP um 10)", 40, Effect::energyDrink},
};

constexpr Good smithsGoods[] = {
    {"Streitaxt (Stärke: 4)", 55, Effect::weapon},
    {"Lederrüstung (+ 4 Schutz)", 30, Effect::armour},
    {"Lanze (Stärke: 4)", 40, Effect::weapon},
    {"Holzschild (Schutz + 2)", 25, Effect::shield},
};

constexpr Good beer{"Ein Bier.", 5, Effect::beer};

void merchantRefuses(console::Console& console, const Hero& hero) {
    console.text("Du hast nicht genug Gold! ( ");
    console.number(hero.gold);
    console.text(")");
}

void smithRefuses(console::Console& console, const Hero& /*hero*/) {
    console.text("Du hast nicht genug Gold!");
}

void innkeeperRefuses(console::Console& console, const Hero& /*hero*/) {
    console.text("'Du hast nicht genug Gold!'");
}

bool visitMerchant(console::Console& console, Hero& hero) {
    return askUntil(
        console, 4,
        [&] {
            console.line("Du gehst zum Händler. Dieser zeigt dir seine Waren:");
            writeGoods(console, merchantsGoods);
        },
        {"4. Ich gehe dann mal."},
        [&](std::int32_t answer) {
            sellAnswered(console, hero, merchantsGoods, answer, merchantRefuses);
            return true;
        });
}

bool visitSmith(console::Console& console, Hero& hero) {
    return askUntil(
        console, 5,
        [&] {
            console.line("Du gehst zum Schmied. Dieser zeigt dir seine Waren:");
            writeGoods(console, smithsGoods);
        },
        {"5. Ich gehe dann."},
        [&](std::int32_t answer) {
            sellAnswered(console, hero, smithsGoods, answer, smithRefuses);
            return true;
        });
}

// After any answer, the tavern greets the hero again.
bool askTheInnkeeper(console::Console& console) {
    console.text("'Was willst du denn wissen?'");
    console.endShortBlock();
    const auto answer = askOnce(console, {
                                             "1. Wer ist Solvenna und wo finde ich sie?",
                                             "2. Wo kann ich lernen, wie man richtig kämpft?",
                                             "3. Was kannst du mir über Nachtdorn sagen?",
                                         });
    if (!answer) {
        return false;
    }
    switch (*answer) {
    case 1:
        console.block({
            "Der Wirt prustet los. 'Hast du Sumpfkraut geraucht? Solvenna kennt doch jeder!'",
            "'Wie du siehst, kenne ich sie nicht. Also klär mich bitte auf!'",
            "'Nicht so ungestüm, Kleiner. Und was, wenn ich dir gar nichts erzählen will?'",
            "Du versuchst, bedrohlich auszusehen. 'Dann hau ich dir mit voller Wucht aufs Maul!'",
            "Jetzt lacht der Wirt erst richtig los. 'Du kleines Würstchen willst mich schlagen?",
            "Nimm den Mund lieber nicht so voll. Dieses eine Mal lasse ich es dir noch "
            "durchgehen.'",
            "Schließlich erklärt er es dir doch. 'Solvenna ist unsere Hohepriesterin und unser "
            "Orakel. Sie leitet uns in allen religiösen Angelegenheiten.'",
        });
        break;
    case 2:
        console.block({
            "'An deiner Stelle würde ich zu Varrus gehen. Allerdings ist der Weg zu ihm nicht "
            "ungefährlich.",
            "Er haust nämlich ganz in der Nähe der bösen Parallelwelt, aus der die Spammer kommen.'",
        });
        break;
    case 3:
        console.block({
            "Der Wirt schaut sich nervös um: 'Sprich nicht so laut, Kleiner, außer du willst jung "
            "sterben.'",
            "Er beugt sich vor und senkt die Stimme. 'Nachtdorn ist der Herr des Ulv. Hier zählt "
            "sein Wort, hier gilt sein Gesetz.",
            "Leg dich also besser nicht mit ihm oder seinen Leuten an, sonst bekommst du eine "
            "Menge Ärger.'",
            "Du nickst und bedankst dich für die Warnung.",
        });
        break;
    default: break;
    }
    return true;
}

bool visitTavern(console::Console& console, Hero& hero) {
    return askUntil(
        console, 4,
        [&] {
            console.block({
                "Du gehst zur Taverne.",
                "Drinnen wirst du von einem grimmig dreinblickenden Wirt 'empfangen'.",
                "'Hallo, ich bin Gorwald, was willst du?'",
            });
            writeTavernGood(console, 1, beer);
        },
        {
            "2. Ich brauche Informationen.",
            "3. Ich suche Arbeit.",
            "4. Ich gehe jetzt besser.",
        },
        [&](std::int32_t answer) {
            switch (answer) {
            case 1: sell(console, hero, beer, innkeeperRefuses); break;
            case 2: return askTheInnkeeper(console);
            case 3:
                console.text("'Tut mir leid, aber ich habe nichts. Frag doch jemand anderen.'");
                console.endBlock();
                break;
            default: break;
            }
            return true;
        });
}

} // namespace

bool visitTown(console::Console& console, Hero& hero) {
    console.block({
        "Nach einer langen Reise kommst du endlich in der Plauderecke an.",
        "Du schaust dich mit großen Augen um.",
        "Die Stadt macht einen imposanten Eindruck auf dich. An jeder Ecke wird eifrig "
        "geplaudert.",
        "Du siehst einen Händler, einen Schmied, das Rathaus und eine Taverne.",
        "Was willst du tun?",
    });

    return askUntil(console, 4,
                    {
                        "1. Zum Händler gehen.",
                        "2. Zum Schmied gehen.",
                        "3. Zur Taverne gehen.",
                        "4. Solvenna suchen.",
                    },
                    [&](std::int32_t answer) {
                        switch (answer) {
                        case 1: return visitMerchant(console, hero);
                        case 2: return visitSmith(console, hero);
                        case 3: return visitTavern(console, hero);
                        default: return true;
                        }
                    });
}
