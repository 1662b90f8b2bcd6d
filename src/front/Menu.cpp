#include "front/Menu.hpp"

#include "console/Console.hpp"
#include "front/Version.hpp"

namespace {

void writeTitle(console::Console& console) {
    console.shortBlock({
        "****************",
        "*              *",
        "*ULV - THE GAME*",
        "*              *",
        "****************",
    });
}

// The menu is a choice like any question, its entries picked by their keys, so that it is kept
// together on a page and offered to a player who can tap it.
void writeMenu(console::Console& console) {
    console.beginQuestion();
    console.lines({
        "*****************",
        "* MENÜ          *",
        "*****************",
    });
    console.entry("s");
    console.line("* [s]Start      *");
    console.entry("i");
    console.line("* [i]Info       *");
    console.entry("e");
    console.line("* [e]Ende       *");
    console.block({"*****************"});
    console.line("Drücke den entsprechenden Anfangsbuchstaben, um einen Menüpunkt auszuwählen.");
    console.endQuestion();
}

void writeInfo(console::Console& console) {
    console.block({
        versionLine,
        "Bei der Produktion dieses Spiels sind keine Tiere zu Schaden gekommen, außer:",
        "ein paar Schweine (Schinken)",
        "Den Admins der Ulv",
        "Einer Spinne",
        "3 Fliegen",
    });
}

void sayFarewell(console::Console& console) {
    console.line("Du hast das Ulv verlassen!");
    console.pauseBeforeTheEnd("Drücke Enter, um fortzufahren!");
}

} // namespace

bool runMainMenu(console::Console& console) {
    writeTitle(console);
    for (;;) {
        writeMenu(console);
        const auto key = console.readKey();
        if (!key) {
            return false;
        }
        switch (*key) {
        case 's': return true; // only the small s: a capital S just shows the menu again
        case 'i':
        case 'I': writeInfo(console); break;
        case 'e':
        case 'E': sayFarewell(console); return false;
        default: break;
        }
    }
}
