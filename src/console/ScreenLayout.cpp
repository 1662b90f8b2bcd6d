#include "console/ScreenLayout.hpp"

#include "console/SafeEcho.hpp"
#include "console/WordWrap.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace console {

ScreenLayout::ScreenLayout(Screen& screen, Encoding encoding)
    : screen_{screen}, encoding_{encoding} {}

void ScreenLayout::write(std::string_view bytes) {
    layOut(shownAs(bytes));
    flush();
}

namespace {

// Where the line that leads to the options begins: the last line with text before them, which
// takes the empty lines after it along.
std::size_t startOfLeadingLine(std::string_view lead) {
    const std::size_t lastText = lead.find_last_not_of('\n');
    if (lastText == std::string_view::npos) {
        return 0;
    }
    const std::size_t lineEnd = lead.rfind('\n', lastText);
    return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

// Where the last line with text in `lines` ends, its line end included; 0 without one.
std::size_t endOfLastText(std::string_view lines) {
    const std::size_t lastText = lines.find_last_not_of('\n');
    if (lastText == std::string_view::npos) {
        return 0;
    }
    return std::min(lines.find('\n', lastText), lines.size() - 1) + 1;
}

} // namespace

// A page that stops inside a question makes the player turn it to see what they are asked, and
// leaves the key that turns it for the first of an answer. So the question starts a page when it
// does not fit below what is there but fits on a page of its own. Where it is taller than a page,
// the line that leads to its options stays with them, or else the options stay together; and
// where even they are taller, a page stops only between two of them, never inside one that fits.
void ScreenLayout::writeQuestion(const QuestionLines& question) {
    const std::string_view bytes = question.bytes;
    const std::size_t optionsBegin = question.optionsBegin();
    const std::size_t leadBegin = startOfLeadingLine(bytes.substr(0, optionsBegin));
    window_ = screen_.size();
    const std::string opening = shownAs(bytes.substr(0, leadBegin));
    const std::string lead = shownAs(bytes.substr(leadBegin, optionsBegin - leadBegin));
    // Each option with whatever stands between it and the one before.
    std::vector<std::string> options;
    std::size_t optionRows = 0;
    std::size_t pieceBegin = optionsBegin;
    for (const OptionLine& option : question.options) {
        const std::size_t pieceEnd = std::min(option.end + 1, bytes.size());
        options.push_back(shownAs(bytes.substr(pieceBegin, pieceEnd - pieceBegin)));
        optionRows += rowsFor(options.back());
        pieceBegin = pieceEnd;
    }
    // Text after the options belongs to the question; the empty lines after it are the gap,
    // where the answer is typed.
    const std::string_view after = bytes.substr(pieceBegin);
    const std::size_t closingEnd = endOfLastText(after);
    const std::string closing = shownAs(after.substr(0, closingEnd));
    const std::size_t optionsAndClosing = optionRows + rowsFor(closing);
    const std::size_t leadAndOptions = rowsFor(lead) + optionsAndClosing;

    keepTogether(rowsFor(opening) + leadAndOptions);
    layOut(opening);
    keepTogether(leadAndOptions);
    layOut(lead);
    keepTogether(optionsAndClosing);
    for (const std::string& option : options) {
        keepTogether(rowsFor(option));
        layOut(option);
    }
    keepTogether(rowsFor(closing));
    layOut(closing);
    layOut(shownAs(after.substr(closingEnd)));
    flush();
}

void ScreenLayout::answerTypedAhead(std::string_view typed) {
    showingTypedAhead_ = true;
    layOut(shownAs(typed));
    finishRow();
    showingTypedAhead_ = false;
    flush();
}

std::string ScreenLayout::shownAs(std::string_view bytes) const {
    return withHarmlessControls(bytes, encoding_);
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
    // Pieces kept together one inside the other come before any row of them: the blank rows
    // held meanwhile leave room for the largest.
    rowsKeptTogether_ = std::max(rowsKeptTogether_, rows);
    const bool somethingAbove = rowsSinceAnswer_ > 0 || heldBlankRows_ > 0;
    if (!rowOpen_ && somethingAbove && pageIsFull(rows - 1) && mayStop()) {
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
    if (pageIsFull(0) && mayStop()) {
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
    if (pageIsFull(0) && mayStop()) {
        stopForPage();
    }
    writeHeldBlankRows();
    rowsKeptTogether_ = 1;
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

bool ScreenLayout::mayStop() const { return !showingTypedAhead_ && screen_.mayStopForPage(); }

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
