#include "story/Questions.hpp"

void writeOptions(console::Console& console, std::initializer_list<console::Text> options,
                  AfterOptions after) {
    console.lines(options);
    if (after == AfterOptions::blockGap) {
        console.blockGap();
    }
}
