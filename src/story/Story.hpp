#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"

// The story from the name prompt to the end of the beta, scene after scene.
void playStory(console::Console& console, Hero& hero);
