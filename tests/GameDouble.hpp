#pragma once

#include "console/Console.hpp"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The console's outside world in memory: typed input, the lines written, the pauses taken.

struct RecordingSink final : console::OutputSink {
    void write(std::string_view bytes) override {
        writes.emplace_back(bytes);
        all.append(bytes);
    }
    std::vector<std::string> writes;
    std::string all;
};

struct CountingKeys final : console::KeySource {
    void waitForKey(std::string_view promptLine, console::AfterPause after) override {
        ++pauses;
        promptLines.emplace_back(promptLine);
        afterPauses.push_back(after);
    }
    int pauses = 0;
    std::vector<std::string> promptLines;
    std::vector<console::AfterPause> afterPauses;
};

struct Session {
    explicit Session(std::string typed, console::Encoding encoding = console::Encoding::cp850)
        : input{std::move(typed)}, console{input, screen, keys, encoding} {}

    // What the reads have not consumed yet.
    std::string pendingInput() {
        std::string rest{std::istreambuf_iterator<char>{&input}, std::istreambuf_iterator<char>{}};
        return rest;
    }

    std::stringbuf input;
    RecordingSink screen;
    CountingKeys keys;
    console::Console console;
};
