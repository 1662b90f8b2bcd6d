#pragma once

#include "console/Console.hpp"
#include "state/Hero.hpp"

// The story's scene groups, in the order they are played. Each but the last returns false when
// the run has ended inside it: the input closed, or the hero died.

bool playPrologue(console::Console& console, Hero& hero);
bool playChapterOne(console::Console& console, Hero& hero);
bool playStrangersRequest(console::Console& console, Hero& hero);
bool visitTown(console::Console& console, Hero& hero);
void playTempleAndEnd(console::Console& console, Hero& hero);
