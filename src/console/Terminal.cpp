#include "console/Terminal.hpp"

#include "console/Characters.hpp"
#include "console/ScreenLayout.hpp"

#include <array>
#include <optional>
#include <streambuf>
#include <string_view>
#include <vector>

namespace console {

namespace {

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
class TypedLines final : public std::streambuf {
public:
    TypedLines(Edge& edge, Answers& answers) : edge_{edge}, answers_{answers} {}

    // True when the buffer holds more than the rest of the line just answered: the player typed
    // ahead.
    [[nodiscard]] bool holdsTypedAhead() const {
        return holdsMoreThanWhiteSpace({gptr(), static_cast<std::size_t>(egptr() - gptr())});
    }

protected:
    int_type underflow() override {
        const std::size_t got = edge_.read(buffer_);
        if (got == 0) {
            return traits_type::eof();
        }
        answers_.given();
        // A read never hands over more than the buffer holds.
        setg(buffer_.data(), buffer_.data(), buffer_.data() + static_cast<std::ptrdiff_t>(got));
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    Edge& edge_;
    Answers& answers_;
    std::array<char, 8192> buffer_{};
};

// A key at a pause is an answer too.
class PauseKeys final : public KeySource {
public:
    PauseKeys(Edge& edge, Answers& answers) : edge_{edge}, answers_{answers} {}
    void waitForKey() override {
        edge_.waitForKey({});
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
    void waitForKey(std::string_view shownAgain) override { edge_.waitForKey(shownAgain); }

private:
    Edge& edge_;
    const TypedLines& lines_;
};

// Every question, whatever the output, goes the same way: written as one piece (kept on one page
// where there are pages), then its options offered to the edge before the answer is read.
class Questions final : public OutputSink {
public:
    Questions(Edge& edge, OutputSink& lines) : edge_{edge}, lines_{lines} {}

    void write(std::string_view bytes) override { lines_.write(bytes); }
    void writeQuestion(const QuestionLines& question) override {
        lines_.writeQuestion(question);
        offered_.clear();
        for (const OptionLine& option : question.options) {
            offered_.push_back(
                {option.answer, question.bytes.substr(option.begin, option.end - option.begin)});
        }
        edge_.offerOptions(offered_);
    }

private:
    Edge& edge_;
    OutputSink& lines_;
    std::vector<OfferedOption> offered_;
};

std::optional<ScreenLayout> layoutFor(const Edge& edge, Screen& screen) {
    if (!edge.writesToWindow()) {
        return std::nullopt;
    }
    return std::optional<ScreenLayout>{std::in_place, screen, edge.encoding()};
}

} // namespace

// Each part is made from the ones above it.
struct Terminal::Parts {
    explicit Parts(Edge& edge)
        : lines{edge, answers}, keys{edge, answers}, screen{edge, lines}, layout{layoutFor(edge,
                                                                                           screen)},
          questions{edge, output()}, console{lines, questions, keys, edge.encoding()} {
        // Only a player who types on this window ends their answer's row there: an answer from
        // a pipe or from another terminal leaves the cursor where the text stopped.
        if (layout && edge.playerAtWindow()) {
            answers.countFor(*layout);
        }
    }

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
    std::optional<ScreenLayout> layout;
    Questions questions;
    Console console;
};

Terminal::Terminal(Edge& edge) : parts_{std::make_unique<Parts>(edge)} {}

Terminal::~Terminal() = default;

Console& Terminal::console() { return parts_->console; }

} // namespace console
