#include "Ulv.hpp"
#include "console/Edge.hpp"
#include "console/Terminal.hpp"

int main() {
    const std::unique_ptr<console::Edge> edge = console::openPlatformEdge();
    console::Terminal terminal{*edge};
    Hero hero;
    playUlv(terminal.console(), hero);
    return 0;
}
