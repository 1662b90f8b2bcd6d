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
    return visit(console, hero,
                 Shop{
                     .greeting = "Du gehst zum Händler. Dieser zeigt dir seine Waren:",
                     .goods = merchantsGoods,
                     .leaving = "Ich gehe dann mal.",
                     .writeRefusal = merchantRefuses,
                 });
}

bool visitSmith(console::Console& console, Hero& hero) {
    return visit(console, hero,
                 Shop{
                     .greeting = "Du gehst zum Schmied. Dieser zeigt dir seine Waren:",
                     .goods = smithsGoods,
                     .leaving = "Ich gehe dann.",
                     .writeRefusal = smithRefuses,
                 });
}

bool explainSolvenna(console::Console& console, Hero& /*hero*/) {
    console.block({
        "Der Wirt prustet laut heraus. 'Hast du Sumpfkraut geraucht? Solvenna kennt doch jeder!'",
        "'Wie du siehst, kenne ich sie nicht. Klär mich bitte auf!'",
        "'Nicht so ungestüm, Kleiner. Und was, wenn ich dir gar nichts erzählen will?'",
        "'Dann hau ich dir mit voller Wucht aufs Maul!' Dabei versuchst du, möglichst bedrohlich "
        "auszusehen.",
        "Jetzt lacht der Wirt erst richtig los. 'Du kleines Würstchen willst mich schlagen?",
        "Nimm den Mund lieber nicht so voll. Dieses eine Mal lasse ich es dir noch "
        "durchgehen.'",
        "Schließlich rückt er doch noch mit der Sprache heraus: 'Solvenna ist unsere "
        "Hohepriesterin und unser Orakel. Sie leitet uns in allen religiösen Angelegenheiten.'",
    });
    return true;
}

bool pointToVarrus(console::Console& console, Hero& /*hero*/) {
    console.block({
        "'An deiner Stelle würde ich zu Varrus gehen. Allerdings ist der Weg zu ihm nicht "
        "ungefährlich.",
        "Er haust nämlich ganz in der Nähe der bösen Parallelwelt, aus der die Spammer kommen.'",
    });
    return true;
}

bool warnAboutNachtdorn(console::Console& console, Hero& /*hero*/) {
    console.block({
        "Nervös schaut sich der Wirt um. 'Nicht so laut, Kleiner! Es sei denn, du willst jung "
        "sterben.'",
        "Er beugt sich vor und senkt die Stimme. 'Nachtdorn ist der Herr des Ulv. Hier zählt "
        "sein Wort, hier gilt sein Gesetz.",
        "Leg dich besser nicht mit ihm oder seinen Leuten an, sonst bekommst du eine Menge Ärger.'",
        "Mit einem Nicken bedankst du dich für die Warnung.",
    });
    return true;
}

// After any answer, the tavern greets the hero again.
bool askTheInnkeeper(console::Console& console, Hero& hero) {
    constexpr Option questions[] = {
        {"Wer ist Solvenna und wo finde ich sie?", explainSolvenna},
        {"Wo kann ich lernen, wie man richtig kämpft?", pointToVarrus},
        {"Was kannst du mir über Nachtdorn sagen?", warnAboutNachtdorn},
    };
    return ask(console, hero,
               SingleQuestion{
                   .asking = Asking{"'Was willst du denn wissen?'", Gap::shortBlock},
                   .options = questions,
               });
}

bool sayThereIsNoWork(console::Console& console, Hero& /*hero*/) {
    console.text("'Tut mir leid, aber ich habe nichts. Frag doch jemand anderen.'");
    console.endBlock();
    return true;
}

// The beer is the tavern's good and its first option; the requests follow it.
bool visitTavern(console::Console& console, Hero& hero) {
    constexpr Option requests[] = {
        {"Ich brauche Informationen.", askTheInnkeeper},
        {"Ich suche Arbeit.", sayThereIsNoWork},
    };
    constexpr Option leaving[] = {{"Ich gehe jetzt besser."}};
    constexpr std::int32_t beerAnswer = 1;
    std::int32_t firstRequest = 0;
    std::int32_t leavingAnswer = 0;
    return askRepeatedly(
        console,
        [&] {
            console.block({
                "Du gehst zur Taverne.",
                "Drinnen wirst du von einem grimmig dreinblickenden Wirt 'empfangen'.",
                "'Hallo, ich bin Gorwald, was willst du?'",
            });
            firstRequest = writeTavernGood(console, beerAnswer, beer);
            leavingAnswer = writeOptions(console, requests, firstRequest);
            writeOptions(console, leaving, leavingAnswer);
            console.blockGap();
        },
        [&](std::int32_t answer) {
            if (answer == beerAnswer) {
                sell(console, hero, beer, innkeeperRefuses);
            } else if (!react(console, hero, optionAnswered(requests, firstRequest, answer))) {
                return AfterAnswer::runEnded;
            }
            return answer == leavingAnswer ? AfterAnswer::leave : AfterAnswer::askAgain;
        });
}

} // namespace

bool visitTown(console::Console& console, Hero& hero) {
    console.lines({
        "Nach einer langen Reise erreichst du endlich die Plauderecke.",
        "Du schaust dich mit großen Augen um.",
        "Die Stadt macht einen imposanten Eindruck auf dich. An jeder Ecke wird eifrig "
        "geplaudert.",
        "Du siehst einen Händler, einen Schmied, das Rathaus und eine Taverne.",
    });

    constexpr Option places[] = {
        {"Zum Händler gehen.", visitMerchant},
        {"Zum Schmied gehen.", visitSmith},
        {"Zur Taverne gehen.", visitTavern},
    };
    return ask(console, hero,
               RepeatingQuestion{
                   .asking = Asking{"Was willst du tun?"},
                   .options = places,
                   .leaving = {"Solvenna suchen."},
               });
}
