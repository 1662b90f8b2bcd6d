/*
 * Opens the story: it asks for the player's name, then plays the morning at home and the meeting
 * in the park. The name goes both into the hero and to the console, and the later scenes use it
 * through {name} in their texts, so askName has to come first. If no name can be read, run.over is
 * set and play skips the other two scenes.
 */
#include "story/Scenes.hpp"

namespace {

void askName(Run& run) {
    console::Console& console = run.console;
    console.line("Wie lautet dein Name? (Bitte keine Leerzeichen verwenden!)");
    const auto name = console.readWord(Hero::maxNameBytes);
    // No word came from the input. Returning here leaves the hero's name as it was and writes no
    // welcome.
    if (!name) {
        run.over = true;
        return;
    }
    run.hero.name = *name;
    // Has to come before the welcome, the first text with {name} in it; the scenes pass that mark
    // on to the console as it stands.
    console.namePlayer(*name);
    console.line("Willkommen, {name}!");
    console.line("Mach dich gefaßt auf das Abenteuer deines Lebens!");
    console.pause("Drücke ENTER, um fortzufahren!");
    console.blockGap();
}

void wakeUpAtHome(Run& run) {
    run.console.block({"**************", "* Prolog     *", "**************"});

    run.console.lines({
        "Gähnend wachst du auf, reibst dir den Schlaf aus den Augen und schwingst die Beine aus "
        "dem Bett.",
        "Dein Blick wandert noch etwas benommen durchs Zimmer, dann öffnest du das Fenster und "
        "lässt frische Luft herein.",
        "Da schallt aus der Küche die Stimme deiner Mutter herauf, so laut, als schriebe sie in "
        "Großbuchstaben.",
    });

    static constexpr Option choices[] = {
        {"Ignorier deine Mutter und schau weiter aus dem Fenster.",
         {{
             "Den Ruf deiner Mutter überhörst du geflissentlich und bleibst am Fenster stehen.",
             "Dort siehst du einen wunderschönen Sonnenuntergang, zu dieser Tageszeit eine echte "
             "Seltenheit. Beschwingt von dem herrlichen Anblick gehst du hinunter.",
         }}},
        {"Geh hinunter zum Essen.",
         {{"Du folgst brav dem Ruf nach unten, verpasst dafür aber einen einzigartigen "
           "Sonnenaufgang."}}},
    };
    // Asked once, as Repeats::no is the default. Neither option has an act, so the choice decides
    // only which reply is told.
    ask(run, {.asking = {{"'Komm runter zum Essen, {name}!'"}}, .options = choices});
}

void meetTheManInThePark(Run& run) {
    run.console.lines({
        "Nach dem Essen packt dich die Lust auf einen Spaziergang. Kurz darauf fällt die Haustür "
        "hinter dir ins Schloss, und du schlenderst zum Park.",
        "Vor dem Tor spricht dich ein seltsamer Mann an, als wärt ihr verabredet.",
        "'Hallo, {name}. Ich bin hier, um dich abzuholen.'",
    });

    // The refusal stands last because the last option is the one that leaves. With the answers 1,
    // 2, 1, 3 the man replies four times, the first reply twice, since a question once asked stays
    // on the list; the scene ends after the 3.
    static constexpr Option questions[] = {
        {"Wer bist du überhaupt?",
         {{"'Ich bin Mr. Fennrik und habe den Auftrag, dich abzuholen. Und jetzt komm!'"}}},
        {"Abholen? Wozu?",
         {{"'Ich bringe dich ins Ulv. Dort wirst du für uns arbeiten, bis wir dich nicht mehr "
           "brauchen.'"}}},
        {"Danke, aber kein Interesse.",
         {{
             "'Du hast keine Wahl!'",
             "In diesem Augenblick bricht der Mann, der sich Mr. Fennrik nennt, in diabolisches "
             "Gelächter aus.",
             "Plötzlich beginnt sich dein Körper aufzulösen und an einem anderen Ort wieder zu "
             "erscheinen.",
         }}},
    };
    ask(run, {.asking = {{"Sichtlich verwirrt stehst du da. Dir brennen ein paar Fragen auf der "
                          "Zunge."}},
              .options = questions,
              .repeats = Repeats::untilLeaving});
}

} // namespace

void playPrologue(Run& run) { play(run, {askName, wakeUpAtHome, meetTheManInThePark}); }
