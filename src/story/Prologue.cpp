#include "story/Questions.hpp"
#include "story/Scenes.hpp"

#include <utility>

namespace {

bool askName(console::Console& console, Hero& hero) {
    console.line("Wie lautet dein Name? (Bitte keine Leerzeichen verwenden!)");
    auto name = console.readWord(Hero::maxNameBytes);
    if (!name) {
        return false;
    }
    hero.name = std::move(*name);
    console.text("Willkommen, ");
    console.name(hero.name);
    console.line("!");
    console.line("Mach dich gefaßt auf das Abenteuer deines Lebens!");
    console.pause("Drücke ENTER, um fortzufahren!");
    console.blockGap();
    return true;
}

bool watchTheSunset(console::Console& console, Hero& /*hero*/) {
    console.block({
        "Den Ruf deiner Mutter überhörst du geflissentlich und bleibst am Fenster stehen.",
        "Dort siehst du einen wunderschönen Sonnenuntergang, zu dieser Tageszeit eine echte "
        "Seltenheit. Beschwingt von dem herrlichen Anblick gehst du hinunter.",
    });
    return true;
}

bool goDownToEat(console::Console& console, Hero& /*hero*/) {
    console.block({"Du folgst brav dem Ruf nach unten, verpasst dafür aber einen einzigartigen "
                   "Sonnenaufgang."});
    return true;
}

bool wakeUpAtHome(console::Console& console, Hero& hero) {
    console.block({"**************", "* Prolog     *", "**************"});

    console.lines({
        "Gähnend wachst du auf, reibst dir den Schlaf aus den Augen und schwingst die Beine aus "
        "dem Bett.",
        "Dein Blick wandert noch etwas benommen durchs Zimmer, dann öffnest du das Fenster und "
        "lässt frische Luft herein.",
        "Da schallt aus der Küche die Stimme deiner Mutter herauf, so laut, als schriebe sie in "
        "Großbuchstaben.",
    });

    constexpr Option choices[] = {
        {"Ignorier deine Mutter und schau weiter aus dem Fenster.", watchTheSunset},
        {"Geh hinunter zum Essen.", goDownToEat},
    };
    return ask(console, hero,
               SingleQuestion{
                   .asking = Asking{.line = "'Komm runter zum Essen, ", .afterName = "!'"},
                   .options = choices,
               });
}

bool askWhoHeIs(console::Console& console, Hero& /*hero*/) {
    console.block({"'Ich bin Mr. Fennrik und habe den Auftrag, dich abzuholen. Und jetzt komm!'"});
    return true;
}

bool askWhatFor(console::Console& console, Hero& /*hero*/) {
    console.block({"'Ich bringe dich ins Ulv. Dort wirst du für uns arbeiten, bis wir dich nicht "
                   "mehr brauchen.'"});
    return true;
}

bool declineAndDissolve(console::Console& console, Hero& /*hero*/) {
    console.line("'Du hast keine Wahl!'");
    console.block({
        "In diesem Augenblick bricht der Mann, der sich Mr. Fennrik nennt, in diabolisches "
        "Gelächter aus.",
        "Plötzlich beginnt sich dein Körper aufzulösen und an einem anderen Ort wieder zu "
        "erscheinen.",
    });
    return true;
}

bool meetTheManInThePark(console::Console& console, Hero& hero) {
    console.lines({
        "Nach dem Essen packt dich die Lust auf einen Spaziergang. Kurz darauf fällt die Haustür "
        "hinter dir ins Schloss, und du schlenderst zum Park.",
        "Vor dem Tor spricht dich ein seltsamer Mann an, als wärt ihr verabredet.",
    });
    console.text("'Hallo, ");
    console.name(hero.name);
    console.line(". Ich bin hier, um dich abzuholen.'");

    constexpr Option questions[] = {
        {"Wer bist du überhaupt?", askWhoHeIs},
        {"Abholen? Wozu?", askWhatFor},
    };
    return ask(console, hero,
               RepeatingQuestion{
                   .asking = Asking{"Sichtlich verwirrt stehst du da. Dir brennen ein paar "
                                    "Fragen auf der Zunge."},
                   .options = questions,
                   .leaving = {"Danke, aber kein Interesse.", declineAndDissolve},
               });
}

} // namespace

bool playPrologue(console::Console& console, Hero& hero) {
    return askName(console, hero) && wakeUpAtHome(console, hero) &&
           meetTheManInThePark(console, hero);
}
