#include "story/Story.hpp"

#include "story/Scenes.hpp"

void playStory(console::Console& console, Hero& hero) {
    // Each scene group runs only if the one before it let the story go on.
    if (playPrologue(console, hero) && playChapterOne(console, hero) &&
        playStrangersRequest(console, hero) && visitTown(console, hero)) {
        playTempleAndEnd(console, hero);
    }
}
