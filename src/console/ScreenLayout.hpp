#pragma once

#include "console/Console.hpp"
#include "console/Edge.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// What the layout needs of a real screen: somewhere to write, its size now, and a key press
// to go on after a full page.
class Screen : public OutputSink {
public:
    ~Screen() override = default;
    virtual WindowSize size() = 0;
    // True when a page may stop here: the player reads and types on this very screen, and
    // nothing they typed ahead is waiting to be read.
    virtual bool mayStopForPage() = 0;
    // Waits for the key that turns a page, its prompt written. A screen the player can leave and
    // come back to (a game stopped and continued) writes `prompt.shownAgain`, unless empty, when
    // they are back, and one a signal can end writes `prompt.erasedAtEnd` first.
    virtual void waitForKey(const KeyPrompt& prompt) = 0;

protected:
    Screen() = default;
    Screen(const Screen&) = default;
    Screen& operator=(const Screen&) = default;
    Screen(Screen&&) = default;
    Screen& operator=(Screen&&) = default;
};

// Lays the game's lines out for a person at a terminal: control characters in the name made
// harmless, lines wrapped at the window's width, and a stop before new text would push its own
// first line off the screen unread. A page stops only before a row with text on it, so the key
// that turns it is never the first key of an answer. Pipes and files never pass through here.
class ScreenLayout final : public OutputSink {
public:
    ScreenLayout(Screen& screen, Encoding encoding);

    void write(std::string_view bytes) override;
    void writeQuestion(const QuestionLines& question) override;
    // On the row where the player would have typed it, under its question: no page comes
    // between them.
    void answerTypedAhead(std::string_view typed) override;
    // The player has ended a line or pressed a key: what follows is new to them, and the
    // cursor stands at the start of a row.
    void playerAnswered();

    static constexpr std::string_view pagePrompt = "-- weiter mit beliebiger Taste --";
    // The prompt a window `columns` wide gets: the longest of the prompt's forms that leaves the
    // last column free, shortened only between words; empty where not even "--" fits. A window
    // of unknown width gets the whole prompt.
    static std::string_view pagePromptFor(std::size_t columns);

private:
    void layOut(std::string_view shown);
    [[nodiscard]] std::string shownAs(std::string_view bytes) const;
    [[nodiscard]] std::size_t rowsFor(std::string_view lines) const;
    void keepTogether(std::size_t rows);
    void layOutLine(std::string_view line);
    void finishRow();
    void blankRow();
    void openRow();
    void writeHeldBlankRows();
    void endRow();
    [[nodiscard]] bool pageIsFull(std::size_t rowsToAdd) const;
    [[nodiscard]] bool mayStop() const;
    void stopForPage();
    void flush();

    Screen& screen_;
    Encoding encoding_;
    std::string rows_;
    // Read for every line, and again after each page's key: a window resized at a page prompt
    // counts from that key on.
    WindowSize window_{};
    std::size_t column_ = 0;
    bool rowOpen_ = false;
    std::size_t rowsSinceAnswer_ = 0;
    // Blank rows at the foot of a full page, not yet written: they wait for a row with text.
    std::size_t heldBlankRows_ = 0;
    // The rows that held blank rows leave room for when they open a page: the next row with
    // text, or the piece of a question that follows; the next row with text takes it up.
    std::size_t rowsKeptTogether_ = 1;
    bool showingTypedAhead_ = false;
};

} // namespace console
