#include "console/PosixLineEditor.hpp"

#include "console/PosixSignals.hpp"
#include "console/PosixStreams.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <csignal>

#include <histedit.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console {

namespace {

// The questions are written before the line is read; the line itself needs no prompt.
const char* noPrompt(EditLine* /*editor*/) { return ""; }

// Enough for every answer of a long session; the oldest go first.
constexpr int rememberedLines = 200;

// Ctrl-D ends the input on an empty line, as the terminal itself would, without the "^D" the
// library writes there; elsewhere it deletes the letter under the cursor.
unsigned char endOrDeleteForward(EditLine* editor, int /*key*/) {
    const LineInfo* const line = el_line(editor);
    if (line->buffer == line->lastchar) {
        return CC_EOF;
    }
    if (line->cursor == line->lastchar) {
        return CC_NORM;
    }
    el_cursor(editor, 1);
    el_deletestr(editor, 1);
    return CC_REFRESH;
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

EditedLines::EditedLines(std::function<void()> afterEachLine)
    : editor_{el_init("ulv", stdin, stdout, stderr)}, history_{history_init()},
      afterEachLine_{std::move(afterEachLine)} {
    HistEvent event{};
    history(history_, &event, H_SETSIZE, rememberedLines);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_HIST, history, history_);
    el_set(editor_, EL_PROMPT, noPrompt);
    el_set(editor_, EL_CLIENTDATA, this);
    // The game's own handlers give the terminal back: the library's would signal the whole
    // process group, the shell's script around the game included.
    el_set(editor_, EL_SIGNAL, 0);
    el_set(editor_, EL_GETCFN, &EditedLines::readCharacter);
    el_set(editor_, EL_ADDFN, "ulv-end-or-delete", "End the input or delete forward",
           endOrDeleteForward);
    el_set(editor_, EL_BIND, "^D", "ulv-end-or-delete", nullptr);
}

EditedLines::~EditedLines() {
    el_end(editor_);
    history_end(history_);
}

EditedLines::int_type EditedLines::underflow() {
    termios modesBefore{};
    if (tcgetattr(STDIN_FILENO, &modesBefore) != 0) {
        return traits_type::eof();
    }
    int length = 0;
    const char* typed = nullptr;
    {
        const KeyboardHold hold{modesBefore};
        typed = el_gets(editor_, &length);
    }
    if (typed == nullptr || length <= 0) {
        return traits_type::eof();
    }
    line_.assign(typed, static_cast<std::size_t>(length));
    remember(line_);
    afterEachLine_();
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
}

bool EditedLines::holdsTypedAhead() const { return holdsMoreThanWhiteSpace(gptr(), egptr()); }

void EditedLines::remember(const std::string& line) {
    if (isBlank(line)) {
        return;
    }
    std::string entry = line;
    if (entry.back() == '\n') {
        entry.pop_back();
    }
    HistEvent event{};
    history(history_, &event, H_ENTER, entry.c_str());
}

// Reads the terminal byte by byte and puts the letters together in the locale's encoding. A
// stop and continue, or a resized window, shows the line again. Those two signals are held off
// but while waiting, so that none can come between the look at them and the wait.
int EditedLines::readCharacter(EditLine* editor, wchar_t* character) {
    void* owner = nullptr;
    el_get(editor, EL_CLIENTDATA, &owner);
    auto& self = *static_cast<EditedLines*>(owner);
    sigset_t heldOff;
    sigemptyset(&heldOff);
    sigaddset(&heldOff, SIGTSTP);
    sigaddset(&heldOff, SIGWINCH);
    sigset_t whileWaiting;
    sigprocmask(SIG_BLOCK, &heldOff, &whileWaiting);
    const int result = self.readLetter(editor, whileWaiting, *character);
    sigprocmask(SIG_SETMASK, &whileWaiting, nullptr);
    return result;
}

int EditedLines::readLetter(EditLine* editor, const sigset_t& whileWaiting, wchar_t& letter) {
    for (;;) {
        if (KeyboardHold::resizedSinceAsked()) {
            el_resize(editor);
        }
        if (KeyboardHold::continuedSinceAsked()) {
            el_set(editor, EL_REFRESH);
        }
        pollfd keyboard{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&keyboard, 1, nullptr, &whileWaiting) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        char byte = 0;
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0 ? 0 : -1;
        }
        const std::size_t used = std::mbrtowc(&letter, &byte, 1, &partialLetter_);
        if (used == static_cast<std::size_t>(-2)) {
            continue; // more bytes of the same letter follow
        }
        if (used == static_cast<std::size_t>(-1)) {
            partialLetter_ = {};
            letter = L'?'; // not a letter of this encoding
        }
        return 1;
    }
}

} // namespace console
