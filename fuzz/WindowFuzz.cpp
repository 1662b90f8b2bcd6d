// Plays the whole game through the console's own assembly on a terminal window in memory, whose
// size the fuzzer's bytes choose and change between any two reads: a line read, a pause's key
// or a page's key. The input is a header byte, a tape of window sizes and read lengths, and then
// what the player types:
//   header: the tape's length in steps (low six bits) and the encoding (top two bits);
//   a step, four bytes: columns (two bytes, 1 to 300), rows (1 to 100), and the most a read
//   takes (low seven bits, 1 to 128) with whether keys wait at the console (top bit).
// The steps are taken in turn, again from the first after the last. Every row must fit the
// window it was written on, no control character may reach it but the line end and the page
// prompt's carriage return, the output must stay within its bound and the run must end.

#include "Fail.hpp"
#include "Ulv.hpp"
#include "console/ConsoleAssembly.hpp"
#include "console/Edge.hpp"
#include "state/Hero.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

// As for the game on a pipe (UlvFuzz.cpp), times what a layout adds: on a window three columns
// wide and two rows high each letter takes a row, a page prompt and its erasing.
constexpr std::size_t outputPerInputByte = 512 * 16;
constexpr std::size_t outputForFreeBytes = 16 * 1024 * 16;

struct Step {
    console::WindowSize window{80, 24};
    std::size_t mostRead = SIZE_MAX;
    bool keysWaiting = false;
};

constexpr std::size_t stepBytes = 4;

class Tape {
public:
    explicit Tape(std::string_view steps) : steps_{steps} {}

    [[nodiscard]] Step next() {
        if (steps_.size() < stepBytes) {
            return {};
        }
        const std::string_view step = steps_.substr(at_, stepBytes);
        at_ = (at_ + stepBytes) % (steps_.size() - steps_.size() % stepBytes);
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(step[i]); };
        const std::size_t columns = 1 + (byte(0) | static_cast<std::size_t>(byte(1)) << 8U) % 300;
        const std::size_t rows = 1 + byte(2) % 100U;
        return {{columns, rows}, 1 + (byte(3) & 0x7FU), (byte(3) & 0x80U) != 0};
    }

private:
    std::string_view steps_;
    std::size_t at_ = 0;
};

constexpr console::Encoding encodingFor(unsigned char header) {
    switch (header >> 6U) {
    case 0: return console::Encoding::cp850;
    case 2: return console::Encoding::latin1;
    default: return console::Encoding::utf8;
    }
}

bool isControl(unsigned char byte, unsigned char before, console::Encoding encoding) {
    const bool c1 = byte >= 0x80 && byte <= 0x9F;
    return (byte < 0x20 && byte != '\n' && byte != '\r') || byte == 0x7F ||
           (encoding == console::Encoding::latin1 && c1) ||
           (encoding == console::Encoding::utf8 && c1 && before == 0xC2);
}

bool startsColumn(unsigned char byte, console::Encoding encoding) {
    return encoding != console::Encoding::utf8 || (byte & 0xC0U) != 0x80U;
}

class FuzzedWindow final : public console::Edge {
public:
    FuzzedWindow(console::Encoding encoding, Tape tape, std::string_view typed)
        : encoding_{encoding}, tape_{tape}, typed_{typed}, limit_{outputPerInputByte *
                                                                      typed.size() +
                                                                  outputForFreeBytes} {
        takeStep();
    }

    [[nodiscard]] console::Encoding encoding() const override { return encoding_; }
    [[nodiscard]] bool writesToWindow() const override { return true; }
    [[nodiscard]] bool playerAtWindow() const override { return true; }

    void write(std::string_view bytes) override {
        if (bytes.empty()) {
            fuzz::fail("an empty write");
        }
        for (const char character : bytes) {
            checkByte(static_cast<unsigned char>(character));
        }
        written_ += bytes.size();
        ++writes_;
        if (written_ > limit_) {
            fuzz::fail("the output outgrew its bound");
        }
    }

    std::size_t read(std::span<char> into) override {
        if (ended_) {
            fuzz::fail("the input was read again after its end");
        }
        takeStep();
        const std::string_view piece = typed_.substr(0, std::min(step_.mostRead, into.size()));
        typed_.remove_prefix(piece.size());
        ended_ = piece.empty();
        std::copy(piece.begin(), piece.end(), into.begin());
        // The player's Enter ended the row the answer was typed on.
        column_ = 0;
        return piece.size();
    }

    console::WindowSize windowSize() override { return step_.window; }
    bool keysWaiting() override { return step_.keysWaiting; }

    // Nothing but a written prompt or page stands between two keys: a game that waited for
    // keys without end would write nothing between them.
    // A page's prompt is erased after its key by blanks as wide as it was: those may run over
    // the rows of a window narrowed meanwhile, up to the carriage return after them.
    void waitForKey(const console::KeyPrompt& prompt) override {
        if (writes_ == writesAtLastKey_) {
            fuzz::fail("a wait for a key with nothing written since the one before");
        }
        writesAtLastKey_ = writes_;
        const std::size_t widthOfPrompt = step_.window.columns;
        takeStep();
        column_ = 0;
        if (!prompt.erasedAtEnd.empty()) {
            rowWidth_ = widthOfPrompt;
        }
    }

    void offer(const console::Offer& /*offer*/) override {}
    void withdrawOffer() override {}

private:
    void takeStep() {
        step_ = tape_.next();
        rowWidth_ = step_.window.columns;
    }

    void checkByte(unsigned char byte) {
        if (isControl(byte, before_, encoding_)) {
            fuzz::fail("a control character reached the window");
        }
        before_ = byte;
        if (byte == '\n' || byte == '\r') {
            column_ = 0;
            rowWidth_ = step_.window.columns;
        } else if (startsColumn(byte, encoding_) && ++column_ > rowWidth_) {
            fuzz::fail("a row wider than the window");
        }
    }

    console::Encoding encoding_;
    Tape tape_;
    std::string_view typed_;
    std::size_t limit_;
    Step step_;
    bool ended_ = false;
    std::size_t written_ = 0;
    std::size_t writes_ = 0;
    std::size_t writesAtLastKey_ = 0;
    std::size_t column_ = 0;
    // The widest the row being written may be.
    std::size_t rowWidth_ = 0;
    unsigned char before_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input{reinterpret_cast<const char*>(data), size};
    const auto header = static_cast<unsigned char>(input[0]);
    const std::string_view rest = input.substr(1);
    const std::size_t tapeBytes = std::min(rest.size(), stepBytes * (header & 0x3FU));
    FuzzedWindow window{encodingFor(header), Tape{rest.substr(0, tapeBytes)},
                        rest.substr(tapeBytes)};
    console::ConsoleAssembly assembly{window};
    Hero hero;
    playUlv(assembly.console(), hero);
    return 0;
}
