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
    console.line("Drücke ENTER, um fortzufahren!");
    console.pause();
    console.emptyLine();
    console.emptyLine();
    return true;
}

bool wakeUpAtHome(console::Console& console, const Hero& hero) {
    console.block({"**************", "* Prolog     *", "**************"});

    console.lines({
        "Du wachst auf, reibst dir den Schlaf aus den Augen und stehst auf.",
        "Noch etwas benommen schaust du dich in deinem Zimmer um und öffnest das Fenster, um "
        "frische Luft hereinzulassen.",
        "Da dringt aus der Küche die Stimme deiner Mutter zu dir herauf:",
    });
    console.text("'Komm runter zum Essen, ");
    console.name(hero.name);
    console.text("!'");
    console.blockEnd();

    const auto answer =
        askOnce(console, {
                             "1. Ignorier deine Mutter und schau weiter aus dem Fenster.",
                             "2. Geh hinunter zum Essen.",
                         });
    if (!answer) {
        return false;
    }
    switch (*answer) {
    case 1:
        console.block({
            "Du beschließt, deine Mutter zu ignorieren, und bleibst am Fenster stehen.",
            "Dort siehst du einen wunderschönen Sonnenuntergang, und nach diesem herrlichen "
            "Anblick "
            "gehst du gut gelaunt hinunter.",
        });
        break;
    case 2:
        console.block({"Gehorsam gehst du hinunter, verpasst dafür aber einen einzigartigen "
                       "Sonnenaufgang."});
        break;
    default: break;
    }
    return true;
}

bool meetTheManInThePark(console::Console& console, const Hero& hero) {
    console.lines({
        "Nach dem Essen hast du Lust auf einen Spaziergang. Du verlässt das Haus und gehst zum "
        "Park.",
        "Vor dem Park spricht dich ein seltsamer Mann an:",
    });
    console.text("'Hallo, ");
    console.name(hero.name);
    console.line(". Ich bin hier, um dich abzuholen.'");
    console.text("Sichtlich verwirrt hast du ein paar Fragen an ihn.");
    console.blockEnd();

    return askUntil(console, 3,
                    {
                        "1. Wer bist du überhaupt?",
                        "2. Abholen? Wozu?",
                        "3. Danke, aber kein Interesse.",
                    },
                    [&](std::int32_t answer) {
                        switch (answer) {
                        case 1:
                            console.block({"'Ich bin Mr. Fennrik und habe den Auftrag, dich "
                                           "abzuholen. Also komm jetzt!'"});
                            break;
                        case 2:
                            console.block({"'Ich bringe dich ins Ulv. Dort wirst du für uns "
                                           "arbeiten, bis wir dich nicht mehr brauchen.'"});
                            break;
                        case 3:
                            console.line("'Du hast keine Wahl!'");
                            console.block({
                                "In diesem Augenblick beginnt Mr. Fennrik diabolisch zu lachen.",
                                "Plötzlich beginnt sich dein Körper aufzulösen und an einem "
                                "anderen Ort wieder zu erscheinen.",
                            });
                            break;
                        default: break;
                        }
                        return true;
                    });
}

} // namespace

bool playPrologue(console::Console& console, Hero& hero) {
    return askName(console, hero) && wakeUpAtHome(console, hero) &&
           meetTheManInThePark(console, hero);
}
