#include "Ulv.hpp"
#include "console/Terminal.hpp"

#include <istream>

int main() {
    const console::PreparedTerminal preparedTerminal;
    console::StandardInput keyboardLines;
    std::istream typed{&keyboardLines};
    console::StandardOutput screen;
    console::TerminalKeys keyboard;
    console::Console console{typed, screen, keyboard, console::terminalEncoding()};
    Hero hero;
    playUlv(console, hero);
    return 0;
}
