#pragma once

#include "console/Encoding.hpp"
#include "console/Text.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// One option of a choice: what the player types to pick it, and where its line lies in the
// bytes of its choice, without its line end.
struct OptionLine {
    std::string typed;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A choice as it is written, a numbered question or the menu: the lines that ask it, where it
// has them, its options and what follows them until the answer is read; `lineEnds` holds where
// each line ends, its line end included.
struct QuestionLines {
    std::string_view bytes;
    std::span<const OptionLine> options{};
    std::span<const std::size_t> lineEnds{};

    // Where the options start: the end of the lines that ask it, where it has no options.
    [[nodiscard]] std::size_t optionsBegin() const {
        return options.empty() ? bytes.size() : options.front().begin;
    }
    // The lines after the last option's, a line left open at the end included.
    [[nodiscard]] std::size_t linesAfterOptions() const;
};

// Where finished lines go. A write takes every byte: output that can no longer be delivered stops
// the game at the console's edge with the failure's line and status (Failure.hpp), so nothing
// above it ever sees lost output.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // A question in one piece, its answer read next. A sink that lays out no pages takes it line
    // by line, as it takes every other line.
    virtual void writeQuestion(const QuestionLines& question);
    // The answer to the question written last was read: a sink that offered its options takes
    // them back.
    virtual void questionAnswered() {}

protected:
    OutputSink() = default;
    OutputSink(const OutputSink&) = default;
    OutputSink& operator=(const OutputSink&) = default;
    OutputSink(OutputSink&&) = default;
    OutputSink& operator=(OutputSink&&) = default;
};

// What comes after a pause: more of the story, or the end of the game.
enum class AfterPause { storyGoesOn, gameEnds };

// The single keystroke of a pause, straight from the keyboard and never from the input stream.
// `promptLine` is the line the pause follows, as written (line end included), for a console
// that must show it again.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual void waitForKey(std::string_view promptLine, AfterPause after) = 0;

protected:
    KeySource() = default;
    KeySource(const KeySource&) = default;
    KeySource& operator=(const KeySource&) = default;
    KeySource(KeySource&&) = default;
    KeySource& operator=(KeySource&&) = default;
};

// The player's typed bytes as the reads take them: one at a time from a piece that `refill`
// hands over, with whatever the reads have not taken yet kept for the next. The end of the input
// is reported once and then kept: a terminal reports its end (Ctrl-D) once and then waits for
// more, so it is never asked again.
class InputBuffer {
public:
    static constexpr int end = -1;

    InputBuffer(const InputBuffer&) = delete;
    InputBuffer& operator=(const InputBuffer&) = delete;
    InputBuffer(InputBuffer&&) = delete;
    InputBuffer& operator=(InputBuffer&&) = delete;
    virtual ~InputBuffer() = default;

    // The next byte as 0 to 255, or `end`; it stays the next until `skip`.
    int peek() {
        if (next_ < piece_.size()) {
            return static_cast<unsigned char>(piece_[next_]);
        }
        return refillAndPeek();
    }
    // Drops the byte that `peek` returned; only after it did.
    void skip() { ++next_; }
    // What the reads have not taken of the piece at hand.
    [[nodiscard]] std::string_view pending() const { return piece_.substr(next_); }

protected:
    InputBuffer() = default;

    // The next piece of the input, which stays where it is until the next call; empty at the
    // end of the input.
    virtual std::string_view refill() = 0;

private:
    int refillAndPeek();

    std::string_view piece_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

enum class NumberRead { ok, notANumber, endOfInput };

// Everything the game shows and reads goes through here: the fixed texts in the console's
// encoding, written a finished line at a time, and the player's input with whatever was typed
// ahead. How the lines are laid out on a window is the output's own business.
class Console {
public:
    Console(InputBuffer& input, OutputSink& output, KeySource& keys, Encoding encoding);

    void text(Text fixedText);
    void line(Text fixedText);
    void lines(std::initializer_list<Text> fixedLines);
    void number(std::int32_t value);
    void name(std::string_view playerName);
    void endLine();
    // The game's text comes in blocks: two empty lines follow a block, one a short block.
    // Ends the line being written and leaves the gap of a block, or of a short block.
    void endBlock();
    void endShortBlock();
    // The two empty lines of a block whose last line is already ended.
    void blockGap();
    // The lines as a block, or as a short block.
    void block(std::initializer_list<Text> fixedLines);
    void shortBlock(std::initializer_list<Text> fixedLines);

    // A choice reaches the output as one piece: what is written from `beginQuestion` to
    // `endQuestion` (the lines that ask it, its options and what follows them) is held and
    // handed over together, so a window can keep it on one page and a platform can offer its
    // options until the next read takes the answer. `option` starts the line of the option
    // `answer` picks, with the number and the point: "1. " and its text; `entry` starts a line,
    // written as it is, that typing `key` picks.
    void beginQuestion();
    void option(std::int32_t answer);
    void entry(std::string_view key);
    void endQuestion();

    // Each read first shows what was written so far, even an unfinished line.
    std::optional<char> readKey();
    // A word longer than `maxBytes` is read whole and cut; the cut never splits a UTF-8 letter
    // when the console speaks UTF-8.
    std::optional<std::string> readWord(std::size_t maxBytes);
    // On `notANumber` the sign or the out-of-range digits are consumed and the rest stays pending.
    NumberRead readNumber(std::int32_t& number);
    // Drops what is left of the current input line, its line end included; false at the end of
    // the input.
    bool skipRestOfLine();
    // Writes `prompt` as a line, then waits for a key: the story goes on after it.
    void pause(Text prompt);
    // The same where the game ends after the key.
    void pauseBeforeTheEnd(Text prompt);
    // Writes `lastLine`, takes one pending character (normally the line end of the last
    // answer), then waits for a key before the game ends; false when the input had ended.
    bool finalWait(Text lastLine);

private:
    std::optional<char> takeKey();
    std::optional<std::string> takeWord(std::size_t maxBytes);
    NumberRead takeNumber(std::int32_t& number);
    void answerRead();
    void startOption(std::string_view typed, std::size_t begin);
    int peekByte();
    int takeByte();
    bool skipWhiteSpace();
    void flushLine();
    void writePromptLine(Text prompt);
    void waitForKey(AfterPause after);
    void cutToWidth(std::string& word, std::size_t maxBytes) const;

    InputBuffer& input_;
    OutputSink& output_;
    KeySource& keys_;
    Encoding encoding_;
    std::string pendingLine_;
    // While a question is written: its lines stay pending until it is complete.
    bool questionOpen_ = false;
    std::vector<OptionLine> options_;
    std::vector<std::size_t> lineEnds_;
    // From a question written until the read that takes its answer.
    bool questionOnOffer_ = false;
    // The line a pause follows, as written, for the key source to show again.
    std::string promptLine_;
};

} // namespace console
