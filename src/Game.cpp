/*
 * Runs one game on the platform's edge, which is destroyed after the assembly using it.
 */
#include "Ulv.hpp"
#include "console/ConsoleAssembly.hpp"
#include "console/Edge.hpp"

int main() {
    const std::unique_ptr<console::Edge> edge = console::openPlatformEdge();
    console::ConsoleAssembly assembly{*edge};
    Hero hero;
    playUlv(assembly.console(), hero);
    return 0;
}
