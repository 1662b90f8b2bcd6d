#include "front/Menu.hpp"

#include "console/Console.hpp"
#include "front/Version.hpp"

#include <string_view>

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

enum class Pick { start, info, leave };

// An entry of the menu: the keys that pick it, the first as the player is shown it, and its row.
struct Entry {
    std::string_view keys;
    console::Text row;
    Pick pick;
};

// Only the small s starts: a capital S just shows the menu again.
constexpr Entry entries[] = {
    {"s", "* [s]Start      *", Pick::start},
    {"iI", "* [i]Info       *", Pick::info},
    {"eE", "* [e]Ende       *", Pick::leave},
};

// The menu is a choice like any question, its entries picked by their keys, so that it is kept
// together on a page and offered to a player who can tap it.
void writeMenu(console::Console& console) {
    console.beginQuestion();
    console.lines({
        "*****************",
        "* MENÜ          *",
        "*****************",
    });
    for (const Entry& entry : entries) {
        console.entry(entry.keys.substr(0, 1));
        console.line(entry.row);
    }
    console.block({"*****************"});
    console.line("Drücke den entsprechenden Anfangsbuchstaben, um einen Menüpunkt auszuwählen.");
    console.endQuestion();
}

const Entry* entryPicked(char key) {
    for (const Entry& entry : entries) {
        if (entry.keys.find(key) != std::string_view::npos) {
            return &entry;
        }
    }
    return nullptr;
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
        const Entry* picked = entryPicked(*key);
        if (picked == nullptr) {
            continue;
        }
        switch (picked->pick) {
        case Pick::start: return true;
        case Pick::info: writeInfo(console); break;
        case Pick::leave: sayFarewell(console); return false;
        }
    }
}
