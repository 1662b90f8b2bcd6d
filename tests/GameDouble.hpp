#pragma once

#include "console/Console.hpp"

#include <cstdint>
#include <string>
#include <string_view>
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
        std::vector<std::pair<std::string, std::string>>& offered = questions.emplace_back();
        for (const console::OptionLine& option : question.options) {
            offered.emplace_back(option.typed,
                                 question.bytes.substr(option.begin, option.end - option.begin));
        }
        OutputSink::writeQuestion(question);
    }
    std::vector<std::string> writes;
    std::vector<std::vector<std::pair<std::string, std::string>>> questions;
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

// The typed text in one piece, as a file hands it over, then the end of the input. A terminal
// that has reported its end waits for the player if asked again, so each ask after it is counted.
class TypedText final : public console::InputBuffer {
public:
    explicit TypedText(std::string typed) : typed_{std::move(typed)} {}

    [[nodiscard]] int asksAfterTheEnd() const { return asksAfterTheEnd_; }

protected:
    std::string_view refill() override {
        if (ended_) {
            ++asksAfterTheEnd_;
        }
        const std::string_view piece = handedOver_ ? std::string_view{} : typed_;
        handedOver_ = true;
        ended_ = piece.empty();
        return piece;
    }

private:
    std::string typed_;
    bool handedOver_ = false;
    bool ended_ = false;
    int asksAfterTheEnd_ = 0;
};

struct Session {
    explicit Session(std::string typed, console::Encoding encoding = console::Encoding::cp850)
        : input{std::move(typed)}, console{input, screen, keys, encoding} {}

    // What the reads have not consumed yet.
    std::string pendingInput() {
        input.peek(); // hands the text over if no read has yet
        return std::string{input.pending()};
    }

    TypedText input;
    RecordingSink screen;
    CountingKeys keys;
    console::Console console;
};
