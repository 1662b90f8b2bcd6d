#include "Ulv.hpp"
#include "console/Terminal.hpp"

#include <istream>

int main() {
    console::Terminal terminal;
    std::istream typed{&terminal.typedLines()};
    console::Console console{typed, terminal.screen(), terminal.keyboard(), terminal.encoding()};
    Hero hero;
    playUlv(console, hero);
    return 0;
}
