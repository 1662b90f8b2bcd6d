#include "story/Story.hpp"

void playStory(console::Console& /*console*/, Hero& /*hero*/) {}
