/*
 * Describes the arrival once and then keeps offering the places of the town until the player
 * leaves to look for Solvenna. Every place is a function called as an option's act, which asks a
 * question of its own and returns to the town when that is done. The shops differ in their tables
 * of goods and in the refusal function they pass along; the hero in the shared Run carries gold
 * and purchases from one shop to the next.
 */
#include "story/Scenes.hpp"

// The Plauderecke: the only place the player can come back to. The town, its three shops and
// the innkeeper's question nest as questions that repeat, each returning to the one above.

namespace {

// The only refusal that shows the purse: with 3 gold it reads "Du hast nicht genug Gold! ( 3)". It
// leaves the row open, since sell ends the block after it.
void merchantRefuses(console::Console& console, const Hero& hero) {
    console.text("Du hast nicht genug Gold! ( ");
    console.number(hero.gold);
    console.text(")");
}

// The hero goes unused, but the parameter must stay: sell calls every refusal with the console and
// the hero.
void smithRefuses(console::Console& console, const Hero& /*hero*/) {
    console.text("Du hast nicht genug Gold!");
}

// The same refusal as the smith's, in quotation marks because the innkeeper speaks it.
void innkeeperRefuses(console::Console& console, const Hero& /*hero*/) {
    console.text("'Du hast nicht genug Gold!'");
}

void visitMerchant(Run& run) {
    // good receives the text, the price and the Effect. Amounts inside the text, such as the 10
    // HP, are only words here, so a change to what an Effect does has to be repeated in the text
    // by hand. The price is kept out of the text, because it is passed separately.
    static constexpr Option goods[] = {
        good("1 x Nahrung(Heilt 10 HP und Hunger)", 5, Effect::food),
        good("1 x Buch des Kampfes (verbessert deine Kampffertigkeit um 5)", 25,
             Effect::combatBook),
        good("1 x Red-Bull(eröht die HP um 10)", 40, Effect::energyDrink),
        {"Ich gehe dann mal."},
    };
    // Repeats until the player picks the bare last row, the one without price, reply or act, so
    // several goods can be bought in one visit.
    ask(run, {.asking = {{"Du gehst zum Händler. Dieser zeigt dir seine Waren:"}, Gap::none},
              .askingEveryTime = true,
              .options = goods,
              .repeats = Repeats::untilLeaving,
              .seller = {.refusal = merchantRefuses}});
}

void visitSmith(Run& run) {
    // Axe and lance pass the same Effect::weapon, and both texts name strength 4. buy is given
    // only price and Effect, never the text, so writing another strength into a row would not
    // change the weapon. Armour and shield have an Effect each, yet their status lines both report
    // the hero's protection.
    static constexpr Option goods[] = {
        good("Streitaxt (Stärke: 4)", 55, Effect::weapon),
        good("Lederrüstung (+ 4 Schutz)", 30, Effect::armour),
        good("Lanze (Stärke: 4)", 40, Effect::weapon),
        good("Holzschild (Schutz + 2)", 25, Effect::shield),
        {"Ich gehe dann."},
    };
    ask(run, {.asking = {{"Du gehst zum Schmied. Dieser zeigt dir seine Waren:"}, Gap::none},
              .askingEveryTime = true,
              .options = goods,
              .repeats = Repeats::untilLeaving,
              .seller = {.refusal = smithRefuses}});
}

// After any answer, the tavern greets the hero again.
void askTheInnkeeper(Run& run) {
    // No row here is a way out, unlike in the shops: each one prints its reply, and the player is
    // then back at the tavern's own question, where more can be asked.
    static constexpr Option questions[] = {
        {"Wer ist Solvenna und wo finde ich sie?",
         {{
             "Der Wirt prustet laut heraus. 'Hast du Sumpfkraut geraucht? Solvenna kennt doch "
             "jeder!'",
             "'Wie du siehst, kenne ich sie nicht. Klär mich bitte auf!'",
             "'Nicht so ungestüm, Kleiner. Und was, wenn ich dir gar nichts erzählen will?'",
             "'Dann hau ich dir mit voller Wucht aufs Maul!' Dabei versuchst du, möglichst "
             "bedrohlich auszusehen.",
             "Jetzt lacht der Wirt erst richtig los. 'Du kleines Würstchen willst mich schlagen?",
             "Nimm den Mund lieber nicht so voll. Dieses eine Mal lasse ich es dir noch "
             "durchgehen.'",
             "Schließlich rückt er doch noch mit der Sprache heraus: 'Solvenna ist unsere "
             "Hohepriesterin und unser Orakel. Sie leitet uns in allen religiösen "
             "Angelegenheiten.'",
         }}},
        {"Wo kann ich lernen, wie man richtig kämpft?",
         {{
             "'An deiner Stelle würde ich zu Varrus gehen. Allerdings ist der Weg zu ihm nicht "
             "ungefährlich.",
             "Er haust nämlich ganz in der Nähe der bösen Parallelwelt, aus der die Spammer "
             "kommen.'",
         }}},
        {"Was kannst du mir über Nachtdorn sagen?",
         {{
             "Nervös schaut sich der Wirt um. 'Nicht so laut, Kleiner! Es sei denn, du willst "
             "jung sterben.'",
             "Er beugt sich vor und senkt die Stimme. 'Nachtdorn ist der Herr des Ulv. Hier zählt "
             "sein Wort, hier gilt sein Gesetz.",
             "Leg dich besser nicht mit ihm oder seinen Leuten an, sonst bekommst du eine Menge "
             "Ärger.'",
             "Für die Warnung bedankst du dich mit einem Nicken.",
         }}},
    };
    ask(run, {.asking = {{"'Was willst du denn wissen?'"}, Gap::shortBlock}, .options = questions});
}

// The beer is the tavern's good and its first option; the requests follow it.
void visitTavern(Run& run) {
    // This table mixes the kinds of row: a good that is sold, an act that opens a further
    // question, a plain reply, and the bare row that leaves.
    static constexpr Option requests[] = {
        good("Ein Bier.", 5, Effect::beer),
        {.text = "Ich brauche Informationen.", .act = askTheInnkeeper},
        {"Ich suche Arbeit.",
         {{"'Tut mir leid, aber ich habe nichts. Frag doch jemand anderen.'"}}},
        {"Ich gehe jetzt besser."},
    };
    // The seller names its price style as well as its refusal, so the beer is listed as "Ein Bier.
    // (5 Gold)". The merchant and the smith set only the refusal and keep the default style.
    ask(run, {.asking = {{
                  "Du gehst zur Taverne.",
                  "Drinnen wirst du von einem grimmig dreinblickenden Wirt 'empfangen'.",
                  "'Hallo, ich bin Gorwald, was willst du?'",
              }},
              .askingEveryTime = true,
              .options = requests,
              .repeats = Repeats::untilLeaving,
              .seller = {PriceShown::inBrackets, innkeeperRefuses}});
}

} // namespace

// The arrival text stands outside the question, so coming back from a shop does not print it
// again.
void visitTown(Run& run) {
    run.console.lines({
        "Nach einer langen Reise erreichst du endlich die Plauderecke.",
        "Du schaust dich mit großen Augen um.",
        "Die Stadt macht einen imposanten Eindruck auf dich. An jeder Ecke wird eifrig "
        "geplaudert.",
        "Du siehst einen Händler, einen Schmied, das Rathaus und eine Taverne.",
    });

    // The bare last row ends the visit. Looking for Solvenna is not played here: the next scene
    // group, playTempleAndEnd, opens with that search.
    static constexpr Option places[] = {
        {.text = "Zum Händler gehen.", .act = visitMerchant},
        {.text = "Zum Schmied gehen.", .act = visitSmith},
        {.text = "Zur Taverne gehen.", .act = visitTavern},
        {"Solvenna suchen."},
    };
    ask(run,
        {.asking = {{"Was willst du tun?"}}, .options = places, .repeats = Repeats::untilLeaving});
}
