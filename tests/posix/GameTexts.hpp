#pragma once

// What the pseudo-terminal tests share: texts of the game that do not depend on how the story is
// worded, how long a game must be quiet to count as waiting, and what the game answers to the
// waking-up question's 2 on a pipe, which is what a terminal must get as well.

#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace pty {

inline constexpr std::chrono::milliseconds settledAfter{60};
inline constexpr std::chrono::milliseconds quietWhile{300};

// A page stop writes the prompt and puts the cursor back at its start; after the key, blanks
// from there erase it.
inline constexpr std::string_view pagePrompt = "-- weiter mit beliebiger Taste --";
inline const std::string pageStop = std::string{pagePrompt} + "\r";
inline const std::string pageStopErased = pageStop + std::string(pagePrompt.size(), ' ') + "\r";

inline constexpr const char* lastWakingOption = "2. Geh hinunter zum Essen.";
inline constexpr const char* lastParkOption = "3. Danke, aber kein Interesse.";

template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

inline std::string reactionToTwo(const Start& start) {
    return lineAfterOnPipes(start, "s\nAnna\n2\n", std::string{lastWakingOption} + "\n\n\n");
}

} // namespace pty
