// Plays the whole game, menu to ending, with the fuzzer's bytes as everything the player types:
// once on a code-page-850 console, once on a UTF-8 one, and once laid out for a small UTF-8
// terminal window, wrapped and stopping for pages, where no row may be wider than the window. A run
// must end, must not print without end, and must write no byte above ASCII that is neither one of
// the game's seven letters nor part of the player's own name.

#include "Fail.hpp"
#include "Ulv.hpp"
#include "console/Console.hpp"
#include "console/ScreenLayout.hpp"
#include "state/Hero.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The longest stretch of output one typed byte can buy, and what a run prints on top of that.
// One answer byte plus its separator re-shows a whole shop or prints a long reaction; the
// constant covers the story read straight through. Measured worst cases are in the README.
constexpr std::size_t outputPerInputByte = 512;
constexpr std::size_t outputForFreeBytes = 16 * 1024;

using fuzz::fail;

// The typed bytes in one piece, then the end of the input.
class TypedInput final : public console::InputBuffer {
public:
    explicit TypedInput(std::string_view typed) : typed_{typed} {}

protected:
    // A terminal that has reported its end waits for the player if asked again.
    std::string_view refill() override {
        if (ended_) {
            fail("the input was read again after its end");
        }
        ended_ = typed_.empty();
        return std::exchange(typed_, {});
    }

private:
    std::string_view typed_;
    bool ended_ = false;
};

// Keeps what the game wrote and stops the run the moment it outgrows its bound, so a game that
// prints without end is caught at once instead of by a timeout.
class BoundedScreen final : public console::OutputSink {
public:
    // `times` allows for a layout that adds bytes of its own to every row.
    explicit BoundedScreen(std::size_t inputBytes, std::size_t times = 1)
        : limit_{times * (outputPerInputByte * inputBytes + outputForFreeBytes)} {}

    void write(std::string_view bytes) override {
        if (bytes.empty()) {
            fail("an empty write");
        }
        written_.append(bytes);
        ++writes_;
        if (written_.size() > limit_) {
            fail("the output outgrew its bound");
        }
    }

    [[nodiscard]] const std::string& written() const { return written_; }
    [[nodiscard]] std::size_t writes() const { return writes_; }

private:
    std::size_t limit_;
    std::string written_;
    std::size_t writes_ = 0;
};

// A pause takes no input, so the only thing that keeps pauses from repeating without end is
// that each one follows something written.
class PromptedKeys final : public console::KeySource {
public:
    explicit PromptedKeys(const BoundedScreen& screen) : screen_{screen} {}

    void waitForKey(std::string_view /*promptLine*/, console::AfterPause /*after*/) override {
        if (screen_.writes() == writesAtLastPause_) {
            fail("a pause with nothing written since the one before");
        }
        writesAtLastPause_ = screen_.writes();
    }

private:
    const BoundedScreen& screen_;
    std::size_t writesAtLastPause_ = 0;
};

// Marks every byte that belongs to an occurrence of the name, overlapping ones included.
std::vector<bool> bytesOfName(const std::string& output, const std::string& name) {
    std::vector<bool> marked(output.size(), false);
    if (name.empty()) {
        return marked;
    }
    for (std::size_t at = output.find(name); at != std::string::npos;
         at = output.find(name, at + 1)) {
        for (std::size_t i = at; i < at + name.size(); ++i) {
            marked[i] = true;
        }
    }
    return marked;
}

bool isHigh(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

bool isCp850Letter(char byte) {
    using namespace console;
    return byte == ae || byte == oe || byte == ue || byte == Ae || byte == Oe || byte == Ue ||
           byte == sz;
}

bool isUtf8LetterTail(char byte) {
    return console::cp850ForUtf8Tail(static_cast<unsigned char>(byte)) != 0;
}

// True when the byte is either half of one of the seven letters written in UTF-8.
bool isInUtf8Letter(const std::string& output, std::size_t at) {
    const auto isLead = [&](std::size_t i) {
        return static_cast<unsigned char>(output[i]) == 0xC3;
    };
    const bool leadOfLetter =
        isLead(at) && at + 1 < output.size() && isUtf8LetterTail(output[at + 1]);
    const bool tailOfLetter = at > 0 && isLead(at - 1) && isUtf8LetterTail(output[at]);
    return leadOfLetter || tailOfLetter;
}

bool isLetterOfTheGame(const std::string& output, std::size_t at, console::Encoding encoding) {
    return encoding == console::Encoding::cp850 ? isCp850Letter(output[at])
                                                : isInUtf8Letter(output, at);
}

// A letter's two UTF-8 bytes are recognised together, so a name that is a lone lead byte, and
// so matches the first half of every letter of the game, leaves no tail unexplained.
void checkLetters(const std::string& output, const std::string& name, console::Encoding encoding) {
    const std::vector<bool> fromName = bytesOfName(output, name);
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (isHigh(output[i]) && !fromName[i] && !isLetterOfTheGame(output, i, encoding)) {
            fail("a byte above ASCII that is neither a letter of the game nor the name's");
        }
    }
}

void play(const std::string& typed, console::Encoding encoding) {
    TypedInput typedInput{typed};
    BoundedScreen screen{typed.size()};
    PromptedKeys keys{screen};
    console::Console console{typedInput, screen, keys, encoding};
    Hero hero;
    playUlv(console, hero);
    if (hero.name.size() > Hero::maxNameBytes) {
        fail("the name outgrew its field");
    }
    checkLetters(screen.written(), hero.name, encoding);
}

// A terminal window in memory: every row the layout writes must fit it. The page prompt is
// erased with a carriage return, after which its row is written anew.
class CheckedWindow final : public console::Screen {
public:
    CheckedWindow(BoundedScreen& bytes, console::WindowSize window)
        : bytes_{bytes}, window_{window} {}

    void write(std::string_view bytes) override {
        for (const char byte : bytes) {
            if (byte == '\n' || byte == '\r') {
                column_ = 0;
            } else if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U &&
                       ++column_ > window_.columns) {
                fail("a row wider than the window");
            }
        }
        bytes_.write(bytes);
    }
    console::WindowSize size() override { return window_; }
    // Now and then the player has typed ahead.
    bool mayStopForPage() override { return ++pageChecks_ % 3 != 0; }
    void waitForKey(const console::KeyPrompt& /*prompt*/) override { ++pageStops_; }

private:
    BoundedScreen& bytes_;
    console::WindowSize window_;
    std::size_t column_ = 0;
    std::size_t pageChecks_ = 0;
    std::size_t pageStops_ = 0;
};

void playOnAWindow(const std::string& typed) {
    TypedInput typedInput{typed};
    // On a window of 20 columns and 3 rows, the narrowest here, a page prompt and its erasing
    // follow every second row: less than three times the bytes of the text alone.
    BoundedScreen screen{typed.size(), 3};
    const console::WindowSize window{20 + typed.size() % 60, 3 + typed.size() % 20};
    CheckedWindow checked{screen, window};
    console::ScreenLayout layout{checked, console::Encoding::utf8};
    PromptedKeys keys{screen};
    console::Console console{typedInput, layout, keys, console::Encoding::utf8};
    Hero hero;
    playUlv(console, hero);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    play(typed, console::Encoding::cp850);
    play(typed, console::Encoding::utf8);
    playOnAWindow(typed);
    return 0;
}
