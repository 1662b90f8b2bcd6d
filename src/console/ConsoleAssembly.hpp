#pragma once

#include "console/Console.hpp"
#include "console/Edge.hpp"

#include <memory>

namespace console {

// The player's real console as the game sees it, put together once on a platform's edge: the
// lines laid out for the window where there is one, the pages, the typed lines with whatever was
// typed ahead, and the pause's key. Every answer, a line read or a key at a pause, reaches the
// game through here, so the pages count from each of them whichever way the platform reads.
// Nothing else in the game knows about terminals, so tests drive the game without one.
class ConsoleAssembly {
public:
    explicit ConsoleAssembly(Edge& edge);
    ~ConsoleAssembly();
    ConsoleAssembly(const ConsoleAssembly&) = delete;
    ConsoleAssembly& operator=(const ConsoleAssembly&) = delete;
    ConsoleAssembly(ConsoleAssembly&&) = delete;
    ConsoleAssembly& operator=(ConsoleAssembly&&) = delete;

    Console& console();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace console
