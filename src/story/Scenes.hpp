#pragma once

#include "story/Questions.hpp"

// The story's scene groups, in the order they are played. Each plays nothing once the run is
// over, and may end it: the input closed, or the hero died.

void playPrologue(Run& run);
void playChapterOne(Run& run);
void playStrangersRequest(Run& run);
void visitTown(Run& run);
void playTempleAndEnd(Run& run);
