#pragma once

#include "console/Encoding.hpp"
#include "console/Text.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Where one option's line lies in the bytes of its question, without its line end.
struct OptionLine {
    std::int32_t answer = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A question as it is written: the lines that ask it, where the story has them, its options
// from `optionsBegin` on, and the gap after them.
struct QuestionLines {
    std::string_view bytes;
    std::size_t optionsBegin = 0;
    std::span<const OptionLine> options;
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

protected:
    OutputSink() = default;
    OutputSink(const OutputSink&) = default;
    OutputSink& operator=(const OutputSink&) = default;
    OutputSink(OutputSink&&) = default;
    OutputSink& operator=(OutputSink&&) = default;
};

// The single keystroke of a pause, straight from the keyboard and never from the input stream.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual void waitForKey() = 0;

protected:
    KeySource() = default;
    KeySource(const KeySource&) = default;
    KeySource& operator=(const KeySource&) = default;
    KeySource(KeySource&&) = default;
    KeySource& operator=(KeySource&&) = default;
};

enum class NumberRead { ok, notANumber, endOfInput };

// Everything the game shows and reads goes through here: the fixed texts in the console's
// encoding, written a finished line at a time, and the player's input with whatever was typed
// ahead. How the lines are laid out on a window is the output's own business.
class Console {
public:
    Console(std::streambuf& input, OutputSink& output, KeySource& keys, Encoding encoding);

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

    // A question reaches the output as one piece: what is written from `beginQuestion` to
    // `endQuestion` (the lines that ask it, its options and the gap after them) is held and
    // handed over together, so a window can keep it on one page and a platform can offer its
    // options. `option` starts the line of the option `answer` picks, with the number and the
    // point: "1. " and its text.
    void beginQuestion();
    void option(std::int32_t answer);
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
    void pause();
    // Takes one pending character (normally the line end of the last answer), then pauses;
    // false when the input had ended.
    bool finalWait();

private:
    int peekByte();
    int takeByte();
    bool skipWhiteSpace();
    void flushLine();
    void cutToWidth(std::string& word, std::size_t maxBytes) const;

    std::streambuf& input_;
    OutputSink& output_;
    KeySource& keys_;
    Encoding encoding_;
    std::string pendingLine_;
    // While a question is written: its lines stay pending until it is complete.
    bool questionOpen_ = false;
    std::vector<OptionLine> options_;
    // A terminal reports its end (Ctrl-D) once and then waits for more: never ask it again.
    bool inputEnded_ = false;
};

} // namespace console
