/*
 * Skips the story, leaving the hero untouched, when the menu returns false.
 */
#include "Ulv.hpp"

#include "front/Menu.hpp"
#include "story/Story.hpp"

void playUlv(console::Console& console, Hero& hero) {
    if (runMainMenu(console)) {
        playStory(console, hero);
    }
}
