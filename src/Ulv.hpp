#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"

// The whole game on a console: the main menu, then the story if the player starts it.
void playUlv(console::Console& console, Hero& hero);
