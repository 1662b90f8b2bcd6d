#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The seven German letters, as the code-page-850 bytes the game's home console shows.
// Ä and Ö appear in no text; they complete the set.
inline constexpr char ae = '\x84';
inline constexpr char oe = '\x94';
inline constexpr char ue = '\x81';
inline constexpr char Ae = '\x8E';
inline constexpr char Oe = '\x99';
inline constexpr char Ue = '\x9A';
inline constexpr char sz = '\xE1';

// How fixed texts reach the screen. Code page 850 is what the game was written for and what a
// pipe or file gets; a terminal that speaks UTF-8 or Latin-1 gets the same letters in its own
// encoding so the player can read them.
enum class Encoding { cp850, utf8, latin1 };

// Maps the second byte of a UTF-8 letter (first byte 0xC3) to its code-page-850 byte, or 0 for a
// letter the game does not use.
constexpr char cp850ForUtf8Tail(unsigned char tail) {
    switch (tail) {
    case 0xA4: return ae;
    case 0xB6: return oe;
    case 0xBC: return ue;
    case 0x84: return Ae;
    case 0x96: return Oe;
    case 0x9C: return Ue;
    case 0x9F: return sz;
    default: return 0;
    }
}

// True when every character is one the console can show: printable ASCII, a line end or one of
// the seven letters written in UTF-8.
constexpr bool isShowable(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\n') {
            continue;
        }
        if (byte != 0xC3 || i + 1 == utf8.size() ||
            cp850ForUtf8Tail(static_cast<unsigned char>(utf8[i + 1])) == 0) {
            return false;
        }
        ++i;
    }
    return true;
}

// A fixed text of the game, held in the source as UTF-8. It is checked when the program is
// compiled, so a stray typographic quote or accent in a story text cannot reach a player.
class Text {
public:
    template <std::size_t N>
    consteval Text(
        const char (&literal)[N]) // NOLINT(google-explicit-constructor): texts are literals
        : utf8_{literal, N - 1} {
        if (!isShowable(utf8_)) {
            throw "a fixed text holds a character the console cannot show";
        }
    }

    [[nodiscard]] constexpr std::string_view utf8() const { return utf8_; }

private:
    std::string_view utf8_;
};

// Where finished lines go. `write` returns false once the bytes can no longer be delivered; the
// game then writes and reads no more and ends. The real consoles do not return then: they stop
// the game with the failure's line and status (Failure.hpp), so no lost output looks like success.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual bool write(std::string_view bytes) = 0;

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

// Everything the game shows and reads goes through here: the line layout, the encoding of fixed
// texts and the player's line-buffered input with whatever was typed ahead.
class Console {
public:
    Console(std::istream& input, OutputSink& output, KeySource& keys, Encoding encoding);

    void text(Text fixedText);
    void line(Text fixedText);
    void lines(std::initializer_list<Text> fixedLines);
    void number(std::int32_t value);
    void name(std::string_view playerName);
    void endLine();
    void emptyLine();
    void blockEnd();
    void shortBlockEnd();
    // The lines, then two empty lines.
    void block(std::initializer_list<Text> fixedLines);
    // The lines, then one empty line.
    void shortBlock(std::initializer_list<Text> fixedLines);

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
    bool playerGone_ = false;
    // A terminal reports its end (Ctrl-D) once and then waits for more: never ask it again.
    bool inputEnded_ = false;
};

} // namespace console
