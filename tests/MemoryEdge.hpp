#pragma once

#include "console/Edge.hpp"

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A platform in memory: each read hands over the next of the pieces the player typed, as a
// terminal hands over a line at a time; every byte written and every pause is kept.
class MemoryEdge final : public console::Edge {
public:
    [[nodiscard]] console::Encoding encoding() const override { return encodingShown; }
    [[nodiscard]] bool writesToWindow() const override { return window.rows > 0; }
    [[nodiscard]] bool playerAtWindow() const override { return playerAtThisWindow; }

    void write(std::string_view bytes) override { shown.append(bytes); }
    std::size_t read(std::span<char> into) override {
        ++reads;
        readSizes.push_back(into.size());
        if (typedPieces.empty()) {
            return 0;
        }
        std::string& piece = typedPieces.front();
        const std::size_t got = piece.copy(into.data(), into.size());
        piece.erase(0, got);
        if (piece.empty()) {
            typedPieces.pop_front();
        }
        return got;
    }
    console::WindowSize windowSize() override { return window; }
    bool keysWaiting() override { return keysAtTheConsole; }
    void waitForKey(const console::KeyPrompt& prompt) override {
        ++keysPressed;
        shownAtKey.push_back(shown);
        shownAgainAtKey.emplace_back(prompt.shownAgain);
        erasedAtEndAtKey.emplace_back(prompt.erasedAtEnd);
    }

    void offer(const console::Offer& offer) override {
        shownAtOffer.push_back(shown);
        readsBeforeOffer.push_back(reads);
        linesAfterOffered.push_back(offer.linesAfter);
        offerOpen = true;
        std::vector<OfferedLine>& lines = offers.emplace_back();
        for (const console::OfferedOption& option : offer.options) {
            lines.push_back({std::string{option.typed}, std::string{option.line}});
        }
    }
    void withdrawOffer() override {
        readsAtWithdrawal.push_back(reads);
        offerOpen = false;
    }

    console::Encoding encodingShown = console::Encoding::cp850;
    // No rows: a file or a pipe.
    console::WindowSize window{};
    bool playerAtThisWindow = true;
    bool keysAtTheConsole = false;
    std::deque<std::string> typedPieces;
    // How much each read could take.
    std::vector<std::size_t> readSizes;
    std::string shown;
    int keysPressed = 0;
    std::vector<std::string> shownAtKey;
    // What each key's wait would write again after a stop and continue.
    std::vector<std::string> shownAgainAtKey;
    // The options of every question, in the order they were offered.
    struct OfferedLine {
        std::string typed;
        std::string line;
        bool operator==(const OfferedLine&) const = default;
    };
    std::vector<std::vector<OfferedLine>> offers;
    std::vector<std::string> shownAtOffer;
    std::vector<int> readsBeforeOffer;
    std::vector<std::size_t> linesAfterOffered;
    // The reads made by each time an offer was taken back, and whether one stands now.
    std::vector<int> readsAtWithdrawal;
    bool offerOpen = false;
    int reads = 0;
    // What would take each key's prompt off the screen, should a signal end the game there.
    std::vector<std::string> erasedAtEndAtKey;
};
