#pragma once

#include "console/ScreenLayout.hpp"
#include "console/posix/PauseKey.hpp"

#include <functional>

namespace console {

// Standard output when it is a terminal: its window's size, read anew each time it is asked,
// and whether the player is at that same terminal with nothing typed ahead.
class TerminalScreen final : public Screen {
public:
    // `output` is where the bytes go, `keys` the pause's keyboard, and `typedAhead` tells
    // whether the game's own buffer of typed lines holds an answer not yet read.
    TerminalScreen(OutputSink& output, PauseKey& keys, std::function<bool()> typedAhead);

    bool write(std::string_view bytes) override;
    WindowSize size() override;
    bool mayStopForPage() override;
    void waitForKey(std::string_view prompt) override;

private:
    OutputSink& output_;
    PauseKey& keys_;
    std::function<bool()> typedAhead_;
    bool playerAtThisScreen_;
};

} // namespace console
