#include "console/ConsoleAssembly.hpp"

#include "console/Characters.hpp"
#include "console/ScreenLayout.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace console {

namespace {

// The site's page shows the game's lines itself, and no edge of the site's build writes to a
// window: that build leaves the window's layout out, for the page's weight.
#ifdef ULV_WITHOUT_WINDOW_LAYOUT
constexpr bool windowLayoutBuilt = false;
#else
constexpr bool windowLayoutBuilt = true;
#endif

bool laysOutWindow(const Edge& edge) { return windowLayoutBuilt && edge.writesToWindow(); }

// Where every answer is counted, whichever way it came: a line read or a key at a pause. What
// follows an answer is new to the player, so the page starts afresh there.
class Answers {
public:
    void given() {
        if (layout_ != nullptr) {
            layout_->playerAnswered();
        }
    }
    void countFor(ScreenLayout& layout) { layout_ = &layout; }

private:
    ScreenLayout* layout_ = nullptr;
};

// The player's input as one stream: whatever a read hands over stays pending for the next
// answers, so several answers on one line, or pasted, work as typed.
class TypedLines final : public InputBuffer {
public:
    TypedLines(Edge& edge, Answers& answers) : edge_{edge}, answers_{answers} {}

    // True when the buffer holds more than the rest of the line just answered: the player typed
    // ahead.
    [[nodiscard]] bool holdsTypedAhead() const { return holdsMoreThanWhiteSpace(pending()); }

protected:
    std::string_view refill() override {
        // A read never hands over more than the buffer holds.
        const std::size_t got = edge_.read(buffer_);
        if (got > 0) {
            answers_.given();
        }
        return {buffer_.data(), got};
    }

private:
    Edge& edge_;
    Answers& answers_;
    std::array<char, 8192> buffer_{};
};

// A line as the window shows it now, wrapped to its width, and nothing stopping for a page.
class LaidOutLine final : public Screen {
public:
    LaidOutLine(Edge& edge, std::string_view line) : edge_{edge} {
        ScreenLayout layout{*this, edge.encoding()};
        layout.write(line);
    }
    [[nodiscard]] const std::string& shown() const { return shown_; }

    void write(std::string_view bytes) override { shown_.append(bytes); }
    WindowSize size() override { return edge_.windowSize(); }
    bool mayStopForPage() override { return false; }
    void waitForKey(const KeyPrompt& /*prompt*/) override {}

private:
    Edge& edge_;
    std::string shown_;
};

// A key at a pause is an answer too. Where the story goes on after the pause, lines the player
// typed or pasted before it began let it through untouched: they answer the questions that
// follow, as from a pipe. A pause before the end of the game waits for its key all the same.
class PauseKeys final : public KeySource {
public:
    PauseKeys(Edge& edge, Answers& answers) : edge_{edge}, answers_{answers} {}
    void waitForKey(std::string_view promptLine, AfterPause after) override {
        if (after == AfterPause::storyGoesOn && edge_.keysWaiting()) {
            return;
        }
        // The cursor waits on the row below the prompt's line, a clean row already; a file or a
        // pipe gets nothing written again.
        if (laysOutWindow(edge_)) {
            const LaidOutLine prompt{edge_, promptLine};
            edge_.waitForKey({prompt.shown(), {}});
        } else {
            edge_.waitForKey({});
        }
        answers_.given();
    }

private:
    Edge& edge_;
    Answers& answers_;
};

// The edge as a screen: the window the layout writes to, or on a file or a pipe the bytes as they
// are. The key that turns a page is the layout's own: it starts the next page itself.
class EdgeScreen final : public Screen {
public:
    EdgeScreen(Edge& edge, const TypedLines& lines) : edge_{edge}, lines_{lines} {}

    void write(std::string_view bytes) override { edge_.write(bytes); }
    WindowSize size() override { return edge_.windowSize(); }
    bool mayStopForPage() override {
        return edge_.playerAtWindow() && !lines_.holdsTypedAhead() && !edge_.keysWaiting();
    }
    void waitForKey(const KeyPrompt& prompt) override { edge_.waitForKey(prompt); }

private:
    Edge& edge_;
    const TypedLines& lines_;
};

// The output passed on as it is, with every question's options offered to the edge once the
// question is written whole (kept on one page where there are pages), and taken back once its
// answer is read.
class OfferingOutput final : public OutputSink {
public:
    OfferingOutput(Edge& edge, OutputSink& lines) : edge_{edge}, lines_{lines} {}

    void write(std::string_view bytes) override { lines_.write(bytes); }
    // Another terminal or a pipe that the answers come from shows none of them.
    void answerTypedAhead(std::string_view typed) override {
        if (edge_.playerAtWindow()) {
            lines_.answerTypedAhead(typed);
        }
    }
    void writeQuestion(const QuestionLines& question) override {
        lines_.writeQuestion(question);
        offered_.clear();
        for (const OptionLine& option : question.options) {
            offered_.push_back({question.typed(option),
                                question.bytes.substr(option.begin, option.end - option.begin)});
        }
        edge_.offer({offered_, question.linesAfterOptions()});
    }
    void questionAnswered() override {
        lines_.questionAnswered();
        edge_.withdrawOffer();
    }

private:
    Edge& edge_;
    OutputSink& lines_;
    std::vector<OfferedOption> offered_;
};

// The layout of a window, where the edge writes to one. Only a player who types on this window
// ends their answer's row there: an answer from a pipe or from another terminal leaves the
// cursor where the text stopped.
std::unique_ptr<OutputSink> layoutFor(const Edge& edge, Screen& screen, Answers& answers) {
    if (!laysOutWindow(edge)) {
        return nullptr;
    }
    auto layout = std::make_unique<ScreenLayout>(screen, edge.encoding());
    if (edge.playerAtWindow()) {
        answers.countFor(*layout);
    }
    return layout;
}

} // namespace

// Each part is made from the ones above it.
struct ConsoleAssembly::Parts {
    explicit Parts(Edge& edge)
        : lines{edge, answers}, keys{edge, answers}, screen{edge, lines}, layout{layoutFor(
                                                                              edge, screen,
                                                                              answers)},
          offering{edge, output()}, console{lines, offering, keys, edge.encoding()} {}

    OutputSink& output() {
        if (layout) {
            return *layout;
        }
        return screen;
    }

    Answers answers;
    TypedLines lines;
    PauseKeys keys;
    EdgeScreen screen;
    std::unique_ptr<OutputSink> layout;
    OfferingOutput offering;
    Console console;
};

ConsoleAssembly::ConsoleAssembly(Edge& edge) : parts_{std::make_unique<Parts>(edge)} {}

ConsoleAssembly::~ConsoleAssembly() = default;

Console& ConsoleAssembly::console() { return parts_->console; }

} // namespace console
