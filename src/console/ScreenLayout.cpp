#include "console/ScreenLayout.hpp"

#include "console/SafeEcho.hpp"
#include "console/WordWrap.hpp"

#include <algorithm>

namespace console {

ScreenLayout::ScreenLayout(Screen& screen, Encoding encoding)
    : screen_{screen}, encoding_{encoding} {}

void ScreenLayout::write(std::string_view bytes) {
    layOut(withHarmlessControls(bytes, encoding_));
    flush();
}

// A page that stops inside a question makes the player turn it to see what they are asked, and
// leaves the key that turns it for the first of an answer. So the question starts a page when it
// does not fit below what is there but fits on a page of its own; its options likewise, where
// the question as a whole is taller than a page. Only options taller than a page are split.
void ScreenLayout::writeQuestion(const QuestionLines& question) {
    const std::size_t optionsEnd =
        question.options.empty() ? question.bytes.size() : question.options.back().end + 1;
    const std::size_t optionsBegin = question.optionsBegin();
    const std::string lead =
        withHarmlessControls(question.bytes.substr(0, optionsBegin), encoding_);
    const std::string options = withHarmlessControls(
        question.bytes.substr(optionsBegin, optionsEnd - optionsBegin), encoding_);
    window_ = screen_.size();
    keepTogether(rowsFor(lead) + rowsFor(options));
    layOut(lead);
    keepTogether(rowsFor(options));
    layOut(options);
    rowsKeptTogether_ = 1;
    layOut(withHarmlessControls(question.bytes.substr(optionsEnd), encoding_));
    flush();
}

void ScreenLayout::layOut(std::string_view shown) {
    std::string_view rest = shown;
    while (!rest.empty()) {
        // Read for every line, so that a window made wider or narrower counts from the next one.
        window_ = screen_.size();
        const auto lineEnd = rest.find('\n');
        layOutLine(rest.substr(0, lineEnd));
        if (lineEnd == std::string_view::npos) {
            break;
        }
        finishRow();
        rest.remove_prefix(lineEnd + 1);
    }
}

// The rows that `lines`, each ended, take when laid out from the start of a row, as
// `layOutLine` breaks them.
std::size_t ScreenLayout::rowsFor(std::string_view lines) const {
    std::size_t rows = 0;
    for (auto lineEnd = lines.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = lines.find('\n')) {
        std::string_view line = lines.substr(0, lineEnd);
        lines.remove_prefix(lineEnd + 1);
        ++rows;
        if (window_.columns == 0) {
            continue;
        }
        std::size_t column = 0;
        while (!line.empty()) {
            const RowBreak rowBreak =
                breakRow(line, window_.columns - column, column > 0, encoding_);
            column += columnsOf(line.substr(0, rowBreak.kept), encoding_);
            line.remove_prefix(rowBreak.resumeAt);
            if (!line.empty()) {
                ++rows;
                column = 0;
            }
        }
    }
    return rows;
}

// Stops the page before `rows` rows that do not fit on what is left of it but fit on a page of
// their own; the blank rows held from the last page then open the new one only as far as they
// leave those rows their room.
void ScreenLayout::keepTogether(std::size_t rows) {
    if (rows == 0 || window_.rows < 2 || rows >= window_.rows) {
        return;
    }
    rowsKeptTogether_ = rows;
    const bool somethingAbove = rowsSinceAnswer_ > 0 || heldBlankRows_ > 0;
    if (!rowOpen_ && somethingAbove && pageIsFull(rows - 1) && screen_.mayStopForPage()) {
        stopForPage();
    }
}

void ScreenLayout::playerAnswered() {
    column_ = 0;
    rowOpen_ = false;
    rowsSinceAnswer_ = 0;
    // A terminal shows nothing of blank rows below the last text, and there was no room for
    // them.
    heldBlankRows_ = 0;
}

std::string_view ScreenLayout::pagePromptFor(std::size_t columns) {
    for (const std::string_view prompt :
         {pagePrompt, std::string_view{"-- weiter --"}, std::string_view{"--"}}) {
        if (columns == 0 || prompt.size() < columns) {
            return prompt;
        }
    }
    return {};
}

void ScreenLayout::layOutLine(std::string_view line) {
    while (!line.empty()) {
        // Opened before the row is measured: a page may stop here, and the window may have
        // changed by the time its key comes.
        openRow();
        if (window_.columns == 0) { // no width known: the terminal wraps as it likes
            rows_.append(line);
            column_ += columnsOf(line, encoding_);
            return;
        }
        // A row that earlier pieces filled exactly goes on below: breaking it, like any break,
        // drops the blanks there. Only a window made narrower leaves a row wider than it is.
        if (column_ > window_.columns) {
            endRow();
            line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
            continue;
        }
        const RowBreak rowBreak = breakRow(line, window_.columns - column_, column_ > 0, encoding_);
        const std::string_view kept = line.substr(0, rowBreak.kept);
        rows_.append(kept);
        column_ += columnsOf(kept, encoding_);
        line.remove_prefix(rowBreak.resumeAt);
        if (!line.empty()) {
            endRow();
        }
    }
}

void ScreenLayout::finishRow() {
    if (rowOpen_) {
        endRow();
    } else {
        blankRow();
    }
}

// Stopping before a blank row would leave the prompt under text that is complete: if only blank
// rows follow before the game reads, the key for the page would be the first of an answer.
void ScreenLayout::blankRow() {
    if (pageIsFull(0) && screen_.mayStopForPage()) {
        ++heldBlankRows_;
        return;
    }
    openRow();
    endRow();
}

void ScreenLayout::openRow() {
    if (rowOpen_) {
        return;
    }
    if (pageIsFull(0) && screen_.mayStopForPage()) {
        stopForPage();
    }
    writeHeldBlankRows();
    rowOpen_ = true;
}

// The blank rows held at the foot of the last page open the new one, as far as they leave the
// text after them its row on it.
void ScreenLayout::writeHeldBlankRows() {
    for (; heldBlankRows_ > 0; --heldBlankRows_) {
        if (!pageIsFull(rowsKeptTogether_)) {
            rows_.push_back('\n');
            ++rowsSinceAnswer_;
        }
    }
}

void ScreenLayout::endRow() {
    rows_.push_back('\n');
    column_ = 0;
    rowOpen_ = false;
    ++rowsSinceAnswer_;
}

// With a single row there is nothing to keep in view; with two, each page is one row.
bool ScreenLayout::pageIsFull(std::size_t rowsToAdd) const {
    return window_.rows >= 2 && rowsSinceAnswer_ + rowsToAdd + 1 >= window_.rows;
}

// The prompt takes the free last row, so the page's first line is still at the top; after the
// key it is erased and its row is the next page's first. The cursor waits at the prompt's start:
// should the window narrow meanwhile and the terminal wrap the prompt onto further rows, the
// blanks that erase it run over all of them, and a terminal that cuts it instead only moves on
// a row, below text already read.
//
// Written again after the game was stopped and continued, the prompt comes back the same way from
// wherever the shell left the cursor: between two carriage returns, of which the row it is first
// written on, fresh, needs only the second. The blanks that erase it are framed the same way, so
// that a signal ending the game at the prompt leaves the shell a clean row.
void ScreenLayout::stopForPage() {
    const std::string_view prompt = pagePromptFor(window_.columns);
    std::string shownAgain;
    std::string erased;
    if (!prompt.empty()) {
        shownAgain.append(1, '\r').append(prompt).append(1, '\r');
        erased.append(1, '\r').append(prompt.size(), ' ').append(1, '\r');
        rows_.append(shownAgain, 1);
    }
    flush();
    screen_.waitForKey({shownAgain, erased});
    if (!prompt.empty()) {
        rows_.append(erased, 1);
    }
    rowsSinceAnswer_ = 0;
    window_ = screen_.size();
}

void ScreenLayout::flush() {
    if (!rows_.empty()) {
        screen_.write(rows_);
    }
    rows_.clear();
}

} // namespace console
