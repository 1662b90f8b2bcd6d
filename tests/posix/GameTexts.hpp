#pragma once

// What the pseudo-terminal tests share: texts of the game that do not depend on how the story is
// worded, and what the game answers to the waking-up question's 2 on a pipe, which is what a
// terminal must get as well.

#include "PseudoTerminal.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pty {

// A page stop writes the prompt and puts the cursor back at its start; after the key, blanks
// from there erase it.
inline constexpr std::string_view pagePrompt = "-- weiter mit beliebiger Taste --";
inline const std::string pageStop = std::string{pagePrompt} + "\r";
inline const std::string pageStopErased = pageStop + std::string(pagePrompt.size(), ' ') + "\r";

// How the game's pauses end their line: a row ending so waits for a key, not an answer.
inline constexpr std::string_view pausePrompts[] = {"fortzufahren!", "zum verlassen!",
                                                    "weiterzuspielen!"};

// The lines a transcript's input types, its first line (the case's description) left out.
inline std::vector<std::string> typedLinesOf(const std::filesystem::path& inputFile) {
    std::ifstream file{inputFile};
    std::vector<std::string> lines;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        lines.push_back(line);
    }
    return lines;
}

inline constexpr const char* lastWakingOption = "2. Geh hinunter zum Essen.";
inline constexpr const char* lastParkOption = "3. Danke, aber kein Interesse.";

template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A signal as it reaches the game: sent by another process, or typed as the terminal's key for
// it.
struct SignalCase {
    const char* name;
    int signalNumber;
    const char* key = ""; // empty: sent with kill
};

inline void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

inline constexpr SignalCase ctrlC{"CtrlC", SIGINT, "\x03"};
inline constexpr SignalCase ctrlBackslash{"CtrlBackslash", SIGQUIT, "\x1c"};
inline constexpr SignalCase ctrlZ{"CtrlZ", SIGTSTP, "\x1a"};

inline void send(Terminal& terminal, const SignalCase& signal) {
    if (*signal.key != '\0') {
        terminal.type(signal.key);
    } else {
        kill(terminal.game(), signal.signalNumber);
    }
}

// Types `keys` once the game waits, for a line or for a key.
inline void typeWhenWaiting(Terminal& terminal, std::string_view keys) {
    ASSERT_TRUE(terminal.waitUntilWaiting()) << terminal.output();
    terminal.type(keys);
}

// The row the cursor ends on, as the terminal shows it: a carriage return goes back to its
// start, and what follows writes over what was there.
inline std::string rowUnderTheCursor(std::string_view shown) {
    std::string row;
    std::size_t column = 0;
    for (const char byte : shown.substr(shown.rfind('\n') + 1)) {
        if (byte == '\r') {
            column = 0;
            continue;
        }
        if (column < row.size()) {
            row[column] = byte;
        } else {
            row.push_back(byte);
        }
        ++column;
    }
    return row;
}

inline std::string reactionToTwo(const Start& start) {
    return lineAfterOnPipes(start, "s\nAnna\n2\n", std::string{lastWakingOption} + "\n\n\n");
}

} // namespace pty
