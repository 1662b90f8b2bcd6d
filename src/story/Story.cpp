/*
 * Binds console and hero into one Run and hands play the scene groups in story order.
 */
#include "story/Story.hpp"

#include "story/Scenes.hpp"

void playStory(console::Console& console, Hero& hero) {
    Run run{console, hero};
    play(run, {playPrologue, playChapterOne, playStrangersRequest, visitTown, playTempleAndEnd});
}
