#pragma once

#include <cstddef>
#include <cwchar>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct editline;
struct history;

namespace console {

struct Libedit;

// Where the letters of an edited line come from: the bytes the player typed, one at a time.
class TypedBytes {
public:
    virtual ~TypedBytes() = default;
    // The next byte; false at the end of the input.
    virtual bool next(char& byte) = 0;

protected:
    TypedBytes() = default;
    TypedBytes(const TypedBytes&) = default;
    TypedBytes& operator=(const TypedBytes&) = default;
    TypedBytes(TypedBytes&&) = default;
    TypedBytes& operator=(TypedBytes&&) = default;
};

// The typed bytes put together into the letters the line editor is handed, in the encoding of
// the C library's locale. The editor gets nothing it would choke on or swallow: a byte that is
// no letter, and a letter that cannot be shown (a value no character has, which some C
// libraries still decode from the old five- and six-byte forms), come as "?", and so does the
// escape of a sequence that is no key, its other letters following as text.
class TypedLetters {
public:
    // 1 with the next letter, 0 at the end of the input.
    int next(TypedBytes& bytes, wchar_t& letter);

private:
    std::wstring readAfterEscape(TypedBytes& bytes);
    int readTypedLetter(TypedBytes& bytes, wchar_t& letter);

    std::mbstate_t partialLetter_{};
    // Letters read ahead to tell a key from text, handed to the editor one by one.
    std::wstring lettersAhead_;
};

// The player's answers on a terminal, typed on a line they can edit: arrows, Home and End,
// Backspace and Delete, and Up and Down for this run's earlier lines (kept in memory only: the
// game writes no files). Each finished line is handed over whole, so several answers on one
// line and an answer typed on the name's line work as with a plain terminal. Ctrl-D on an empty
// line ends the input. What the editor would swallow with a beep (an escape sequence that is no
// key, pasted or typed into the name) reaches the line as text, its control character shown as
// "?", as where the terminal edits the line itself.
//
// The terminal's locale must be set for the letters before the first line is read, so that a
// letter of several bytes edits as one.
class EditedLines final {
public:
    // Empty when the system has no libedit.
    static std::unique_ptr<EditedLines> open();
    ~EditedLines();
    EditedLines(const EditedLines&) = delete;
    EditedLines& operator=(const EditedLines&) = delete;
    EditedLines(EditedLines&&) = delete;
    EditedLines& operator=(EditedLines&&) = delete;

    // The next finished line, or as much of it as fits; what did not fit comes with the next
    // read. 0 at the end of the input.
    std::size_t read(std::span<char> into);
    // Bytes that came from the terminal elsewhere (a wait for a key took them from a paste): the
    // line reads them before the terminal's next, as if typed.
    void typeFirst(std::string_view bytes) { bytesTypedFirst_.append(bytes); }
    [[nodiscard]] bool holdsKeysTypedFirst() const { return !bytesTypedFirst_.empty(); }

private:
    explicit EditedLines(const Libedit& calls);
    bool readLine();
    static int readCharacter(editline* editor, wchar_t* character);
    void remember(const std::string& line);

    const Libedit& calls_;
    editline* editor_ = nullptr;
    history* history_ = nullptr;
    // What the player entered and no read has taken yet.
    std::string line_;
    TypedLetters letters_;
    std::string bytesTypedFirst_;
};

} // namespace console
