#pragma once

#include "console/Console.hpp"

#include <cstdint>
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
    // A question is recorded as the answers it offers, each with its line, and written as any
    // sink without pages writes it.
    void writeQuestion(const console::QuestionLines& question) override {
        std::vector<std::pair<std::int32_t, std::string>>& offered = questions.emplace_back();
        for (const console::OptionLine& option : question.options) {
            offered.emplace_back(option.answer,
                                 question.bytes.substr(option.begin, option.end - option.begin));
        }
        OutputSink::writeQuestion(question);
    }
    std::vector<std::string> writes;
    std::vector<std::vector<std::pair<std::int32_t, std::string>>> questions;
    std::string all;
};

struct CountingKeys final : console::KeySource {
    void waitForKey() override { ++pauses; }
    int pauses = 0;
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
