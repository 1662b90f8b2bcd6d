#pragma once

namespace console {
class Console;
}

// Shows the title box once and the main menu until the player starts the game. False when the
// player left instead, from the menu or by closing the input.
bool runMainMenu(console::Console& console);
