#include "console/ScreenLayout.hpp"

#include "console/SafeEcho.hpp"
#include "console/WordWrap.hpp"

#include <algorithm>

namespace console {

ScreenLayout::ScreenLayout(Screen& screen, Encoding encoding)
    : screen_{screen}, encoding_{encoding} {}

bool ScreenLayout::write(std::string_view bytes) {
    const std::string shown = withHarmlessControls(bytes, encoding_);
    std::string_view rest = shown;
    while (!rest.empty()) {
        // Read for every line, so that a window made wider or narrower counts from the next one.
        const WindowSize window = screen_.size();
        const auto lineEnd = rest.find('\n');
        layOutLine(rest.substr(0, lineEnd), window);
        if (lineEnd == std::string_view::npos) {
            break;
        }
        openRow(window);
        endRow();
        rest.remove_prefix(lineEnd + 1);
    }
    return flush();
}

void ScreenLayout::playerAnswered() {
    column_ = 0;
    rowOpen_ = false;
    rowsSinceAnswer_ = 0;
}

void ScreenLayout::layOutLine(std::string_view line, WindowSize window) {
    while (!line.empty()) {
        if (window.columns == 0) { // no width known: the terminal wraps as it likes
            openRow(window);
            rows_.append(line);
            column_ += columnsOf(line, encoding_);
            return;
        }
        // A row that earlier pieces filled exactly goes on below: breaking it, like any break,
        // drops the blanks there. Only a window made narrower leaves a row wider than it is.
        if (column_ > window.columns) {
            endRow();
            line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
            continue;
        }
        const RowBreak rowBreak = breakRow(line, window.columns - column_, column_ > 0, encoding_);
        if (rowBreak.kept > 0) {
            openRow(window);
            const std::string_view kept = line.substr(0, rowBreak.kept);
            rows_.append(kept);
            column_ += columnsOf(kept, encoding_);
        }
        line.remove_prefix(rowBreak.resumeAt);
        if (!line.empty()) {
            endRow();
        }
    }
}

void ScreenLayout::openRow(WindowSize window) {
    if (rowOpen_) {
        return;
    }
    // With a single row there is nothing to keep in view; with two, each page is one row.
    if (window.rows >= 2 && rowsSinceAnswer_ + 1 >= window.rows && screen_.mayStopForPage()) {
        stopForPage(window);
    }
    rowOpen_ = true;
}

void ScreenLayout::endRow() {
    rows_.push_back('\n');
    column_ = 0;
    rowOpen_ = false;
    ++rowsSinceAnswer_;
}

// The prompt takes the free last row, so the page's first line is still at the top; after the
// key it is erased and its row is the next page's first.
void ScreenLayout::stopForPage(WindowSize window) {
    std::string_view prompt = pagePrompt;
    if (window.columns > 0 && prompt.size() >= window.columns) {
        prompt = prompt.substr(0, window.columns - 1);
    }
    rows_.append(prompt);
    if (!flush()) {
        return;
    }
    screen_.waitForKey();
    rows_.push_back('\r');
    rows_.append(prompt.size(), ' ');
    rows_.push_back('\r');
    rowsSinceAnswer_ = 0;
}

bool ScreenLayout::flush() {
    if (!rows_.empty() && !playerGone_) {
        playerGone_ = !screen_.write(rows_);
    }
    rows_.clear();
    return !playerGone_;
}

} // namespace console
