#include "Ulv.hpp"
#include "console/Terminal.hpp"

#include <iostream>

int main() {
    // The game reads standard input only through its own console, never through C's stdio.
    std::ios_base::sync_with_stdio(false);
    const console::PreparedTerminal preparedTerminal;
    console::StandardOutput screen;
    console::TerminalKeys keyboard;
    console::Console console{std::cin, screen, keyboard, console::terminalEncoding()};
    Hero hero;
    playUlv(console, hero);
    return 0;
}
