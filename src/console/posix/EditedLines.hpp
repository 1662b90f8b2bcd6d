#pragma once

#include <csignal>
#include <cwchar>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>

struct editline;
struct history;

namespace console {

// The player's answers on a terminal, typed on a line they can edit: arrows, Home and End,
// Backspace and Delete, and Up and Down for this run's earlier lines (kept in memory only: the
// game writes no files). Each finished line is handed over whole, so several answers on one
// line and an answer typed on the name's line work as with a plain terminal. Ctrl-D on an empty
// line ends the input.
//
// The terminal's locale must be set for the letters before the first line is read, so that a
// letter of several bytes edits as one.
struct Libedit;

class EditedLines final : public std::streambuf {
public:
    // `afterEachLine` runs when the player has pressed Enter, before the game reads the line.
    // Empty when the system has no libedit.
    static std::unique_ptr<EditedLines> open(std::function<void()> afterEachLine);
    ~EditedLines() override;
    EditedLines(const EditedLines&) = delete;
    EditedLines& operator=(const EditedLines&) = delete;
    EditedLines(EditedLines&&) = delete;
    EditedLines& operator=(EditedLines&&) = delete;

    // True when the line holds more than the answer just read: the player typed ahead.
    [[nodiscard]] bool holdsTypedAhead() const;

protected:
    int_type underflow() override;

private:
    EditedLines(const Libedit& calls, std::function<void()> afterEachLine);
    static int readCharacter(editline* editor, wchar_t* character);
    int readLetter(editline* editor, const sigset_t& whileWaiting, wchar_t& letter);
    void remember(const std::string& line);

    const Libedit& calls_;
    editline* editor_ = nullptr;
    history* history_ = nullptr;
    std::string line_;
    std::mbstate_t partialLetter_{};
    std::function<void()> afterEachLine_;
};

} // namespace console
