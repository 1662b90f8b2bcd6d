#include "console/posix/EditedLines.hpp"

#include "console/Characters.hpp"
#include "console/Failure.hpp"
#include "console/posix/Interrupted.hpp"
#include "console/posix/KeyboardHold.hpp"
#include "console/posix/Streams.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <histedit.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console {

// The calls of libedit the line editor makes. The library is loaded when the first terminal
// needs it, not when the game starts: a game that reads a file or a pipe starts as fast as
// without it, and a system that lacks it plays on with the terminal's own line editing.
struct Libedit {
    decltype(&::el_init) init = nullptr;
    decltype(&::el_end) end = nullptr;
    decltype(&::el_set) set = nullptr;
    decltype(&::el_wset) setWide = nullptr;
    decltype(&::el_get) get = nullptr;
    decltype(&::el_gets) gets = nullptr;
    decltype(&::el_line) line = nullptr;
    decltype(&::el_cursor) moveCursor = nullptr;
    decltype(&::el_deletestr) deleteBeforeCursor = nullptr;
    decltype(&::el_resize) resize = nullptr;
    decltype(&::history_init) historyInit = nullptr;
    decltype(&::history_end) historyEnd = nullptr;
    decltype(&::history) history = nullptr;
};

namespace {

template <typename Function> bool find(void* library, const char* name, Function& function) {
    // dlsym hands out functions as data pointers; POSIX guarantees the conversion.
    function = reinterpret_cast<Function>( // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        dlsym(library, name));
    return function != nullptr;
}

std::optional<Libedit> loadLibedit() {
    void* library = nullptr;
    for (const char* name : {"libedit.so.2", "libedit.3.dylib", "libedit.so"}) {
        library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            break;
        }
    }
    if (library == nullptr) {
        return std::nullopt;
    }
    Libedit calls;
    const bool complete =
        find(library, "el_init", calls.init) && find(library, "el_end", calls.end) &&
        find(library, "el_set", calls.set) && find(library, "el_wset", calls.setWide) &&
        find(library, "el_get", calls.get) && find(library, "el_gets", calls.gets) &&
        find(library, "el_line", calls.line) && find(library, "el_cursor", calls.moveCursor) &&
        find(library, "el_deletestr", calls.deleteBeforeCursor) &&
        find(library, "el_resize", calls.resize) &&
        find(library, "history_init", calls.historyInit) &&
        find(library, "history_end", calls.historyEnd) && find(library, "history", calls.history);
    return complete ? std::optional{calls} : std::nullopt;
}

// Loaded once for the whole process, as the dynamic linker loads any library; the callbacks
// that libedit makes reach it here.
const Libedit* libedit() {
    static const std::optional<Libedit> loaded = loadLibedit();
    return loaded ? &*loaded : nullptr;
}

// The questions are written before the line is read; the line itself needs no prompt.
const char* noPrompt(EditLine* /*editor*/) { return ""; }

// Enough for every answer of a long session; the oldest go first.
constexpr int rememberedLines = 200;

// Delete takes the letter under the cursor, and at the end of the line does nothing: the
// library's own would beep there, or end the input.
unsigned char deleteForward(EditLine* editor, int /*key*/) {
    const Libedit& calls = *libedit();
    const LineInfo* const line = calls.line(editor);
    if (line->cursor == line->lastchar) {
        return CC_NORM;
    }
    calls.moveCursor(editor, 1);
    calls.deleteBeforeCursor(editor, 1);
    return CC_REFRESH;
}

// Ctrl-D ends the input on an empty line, as the terminal itself would, without the "^D" the
// library writes there; elsewhere it deletes the letter under the cursor.
unsigned char endOrDeleteForward(EditLine* editor, int key) {
    const LineInfo* const line = libedit()->line(editor);
    if (line->buffer == line->lastchar) {
        return CC_EOF;
    }
    return deleteForward(editor, key);
}

// What the keys that edit the line do, each spelled one way for the editor whatever the terminal
// sent (readAfterEscape): the terminal's own description may name other spellings, or none.
struct EditingKey {
    const char* spelled;
    const char* function;
};

constexpr EditingKey editingKeys[] = {
    {"\033[A", "ed-prev-history"},     {"\033[B", "ed-next-history"}, {"\033[C", "ed-next-char"},
    {"\033[D", "ed-prev-char"},        {"\033[H", "ed-move-to-beg"},  {"\033[F", "ed-move-to-end"},
    {"\033[3~", "ulv-delete-forward"},
};

} // namespace

std::unique_ptr<EditedLines> EditedLines::open() {
    const Libedit* const calls = libedit();
    if (calls == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<EditedLines>{new EditedLines{*calls}};
}

EditedLines::EditedLines(const Libedit& calls)
    : calls_{calls}, editor_{calls.init("ulv", stdin, stdout, stderr)}, history_{
                                                                            calls.historyInit()} {
    HistEvent event{};
    calls_.history(history_, &event, H_SETSIZE, rememberedLines);
    calls_.set(editor_, EL_EDITOR, "emacs");
    calls_.set(editor_, EL_HIST, calls_.history, history_);
    calls_.set(editor_, EL_PROMPT, noPrompt);
    calls_.set(editor_, EL_CLIENTDATA, this);
    // The game's own handlers give the terminal back: the library's would signal the whole
    // process group, the shell's script around the game included.
    calls_.set(editor_, EL_SIGNAL, 0);
    calls_.set(editor_, EL_GETCFN, &EditedLines::readCharacter);
    // Wide, because the narrow call copies the two texts and never frees them.
    calls_.setWide(editor_, EL_ADDFN, L"ulv-end-or-delete", L"End the input or delete forward",
                   endOrDeleteForward);
    calls_.set(editor_, EL_BIND, "^D", "ulv-end-or-delete", nullptr);
    calls_.setWide(editor_, EL_ADDFN, L"ulv-delete-forward", L"Delete the letter under the cursor",
                   deleteForward);
    for (const EditingKey& key : editingKeys) {
        calls_.set(editor_, EL_BIND, key.spelled, key.function, nullptr);
    }
}

EditedLines::~EditedLines() {
    calls_.end(editor_);
    calls_.historyEnd(history_);
}

std::size_t EditedLines::read(std::span<char> into) {
    if (line_.empty() && !readLine()) {
        return 0;
    }
    const std::size_t got = line_.copy(into.data(), into.size());
    line_.erase(0, got);
    return got;
}

bool EditedLines::readLine() {
    termios modesBefore{};
    if (untilNotInterrupted([&] { return tcgetattr(STDIN_FILENO, &modesBefore); }) != 0) {
        stopAfterFailure(Failure::input, errno);
    }
    int length = 0;
    const char* typed = nullptr;
    {
        const KeyboardHold hold{modesBefore};
        typed = calls_.gets(editor_, &length);
    }
    if (typed == nullptr || length <= 0) {
        return false;
    }
    line_.assign(typed, static_cast<std::size_t>(length));
    remember(line_);
    return true;
}

void EditedLines::remember(const std::string& line) {
    if (!holdsMoreThanWhiteSpace(line)) {
        return;
    }
    std::string entry = line;
    if (entry.back() == '\n') {
        entry.pop_back();
    }
    HistEvent event{};
    calls_.history(history_, &event, H_ENTER, entry.c_str());
}

namespace {

// The terminal's bytes as the line editor waits for them. A stop and continue, or a resized
// window, shows the line again.
class KeyboardBytes final : public TypedBytes {
public:
    KeyboardBytes(const Libedit& calls, EditLine* editor, const sigset_t& whileWaiting,
                  std::string& typedFirst)
        : calls_{calls}, editor_{editor}, whileWaiting_{whileWaiting}, typedFirst_{typedFirst} {}

    // Those typed first, then the terminal's.
    bool next(char& byte) override {
        if (!typedFirst_.empty()) {
            byte = typedFirst_.front();
            typedFirst_.erase(0, 1);
            return true;
        }
        for (;;) {
            if (KeyboardHold::resizedSinceAsked()) {
                calls_.resize(editor_);
            }
            if (KeyboardHold::continuedSinceAsked()) {
                calls_.set(editor_, EL_REFRESH);
            }
            pollfd keyboard{STDIN_FILENO, POLLIN, 0};
            if (ppoll(&keyboard, 1, nullptr, &whileWaiting_) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                KeyboardHold::stopAfterFailure(Failure::input, errno);
            }
            const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                KeyboardHold::stopAfterFailure(Failure::input, errno);
            }
            if (got == 0) {
                // The editor's own modes turn Ctrl-D into a byte: this is the terminal gone.
                stopIfInputTerminalHungUp();
            }
            return got == 1;
        }
    }

private:
    const Libedit& calls_;
    EditLine* editor_;
    const sigset_t& whileWaiting_;
    std::string& typedFirst_;
};

} // namespace

// The two signals that show the line again are held off but while waiting, so that none can
// come between the look at them and the wait.
int EditedLines::readCharacter(EditLine* editor, wchar_t* character) {
    void* owner = nullptr;
    libedit()->get(editor, EL_CLIENTDATA, &owner);
    auto& self = *static_cast<EditedLines*>(owner);
    sigset_t heldOff;
    sigemptyset(&heldOff);
    sigaddset(&heldOff, SIGTSTP);
    sigaddset(&heldOff, SIGWINCH);
    sigset_t whileWaiting;
    sigprocmask(SIG_BLOCK, &heldOff, &whileWaiting);
    // The line as the editor shows it while the next letter is awaited.
    const LineInfo* const line = libedit()->line(editor);
    KeyboardHold::rowHoldsTypedText(line->buffer != line->lastchar);
    KeyboardBytes bytes{self.calls_, editor, whileWaiting, self.bytesTypedFirst_};
    const int result = self.letters_.next(bytes, *character);
    sigprocmask(SIG_SETMASK, &whileWaiting, nullptr);
    return result;
}

namespace {

// The keys a terminal sends with an escape: ESC O and one letter, ESC [ [ and one letter (the
// Linux console's function keys), or ESC [, parameters and one final letter (rxvt ends its
// shifted keys in '$'). Other sequences are what programs write to a terminal, such as colours:
// text to the editor.
// Long enough for any key's parameters; a longer run is no key.
constexpr std::size_t longestKey = 16;

bool isSequenceParameter(wchar_t letter) { return letter >= 0x20 && letter < 0x40; }
bool isSequenceFinal(wchar_t letter) { return letter >= 0x40 && letter < 0x7F; }
bool isDigit(wchar_t letter) { return letter >= L'0' && letter <= L'9'; }

// Control characters the editor leaves unbound, and would drop with a beep.
bool isUnboundControl(wchar_t letter) { return letter == 0x07 || letter == 0x1E || letter == 0x1F; }

// What a key edits; `none` for the keys that edit nothing here (Insert, PageUp and PageDown,
// function keys), which the editor never gets to type as text.
enum class Edit { none, up, down, right, left, home, end, deleteForward };

std::optional<Edit> arrowOrHomeOrEnd(wchar_t final) {
    switch (final) {
    case L'A':
    case L'a': return Edit::up; // lower case: rxvt with Shift or Ctrl
    case L'B':
    case L'b': return Edit::down;
    case L'C':
    case L'c': return Edit::right;
    case L'D':
    case L'd': return Edit::left;
    case L'H': return Edit::home;
    case L'F': return Edit::end;
    default: return std::nullopt;
    }
}

// VT220's numbered keys, as xterm, the Linux console and rxvt number them: ESC [ n ~, or with
// rxvt's modifiers ^, $ or @.
Edit numberedKey(std::wstring_view parameters) {
    const std::wstring_view number = parameters.substr(0, parameters.find(L';'));
    if (number == L"1" || number == L"7") {
        return Edit::home;
    }
    if (number == L"4" || number == L"8") {
        return Edit::end;
    }
    return number == L"3" ? Edit::deleteForward : Edit::none;
}

// Where rxvt ends a shifted key: a '$' after its number, which elsewhere is a parameter.
bool endsShiftedKey(std::wstring_view sequence) {
    return sequence.size() > 2 && sequence.back() == L'$' && isDigit(sequence[sequence.size() - 2]);
}

// The key `sequence` (what followed the escape) stands for; none where it is no key.
std::optional<Edit> keyFor(std::wstring_view sequence) {
    if (sequence.size() < 2) {
        return std::nullopt;
    }
    const wchar_t final = sequence.back();
    if (!isSequenceFinal(final) && !endsShiftedKey(sequence)) {
        return std::nullopt;
    }
    if (sequence.front() == L'O') {
        return arrowOrHomeOrEnd(final).value_or(Edit::none);
    }
    if (sequence.starts_with(L"[[")) {
        return Edit::none;
    }
    if (const std::optional<Edit> edit = arrowOrHomeOrEnd(final)) {
        return edit;
    }
    if (std::wstring_view{L"~^$@"}.find(final) != std::wstring_view::npos) {
        return numberedKey(sequence.substr(1, sequence.size() - 2));
    }
    // Keypad 5, F1 to F4 with a modifier, Shift-Tab.
    if (std::wstring_view{L"EGPQRSZ"}.find(final) != std::wstring_view::npos) {
        return Edit::none;
    }
    return std::nullopt;
}

std::wstring_view spelledForTheEditor(Edit edit) {
    switch (edit) {
    case Edit::up: return L"\x1b[A";
    case Edit::down: return L"\x1b[B";
    case Edit::right: return L"\x1b[C";
    case Edit::left: return L"\x1b[D";
    case Edit::home: return L"\x1b[H";
    case Edit::end: return L"\x1b[F";
    case Edit::deleteForward: return L"\x1b[3~";
    case Edit::none: break;
    }
    return {};
}

// A value that stands for a character: the editor aborts the game on one beyond Unicode or
// inside the range kept for UTF-16's halves when it works on it (transposing, say).
bool isCharacter(wchar_t letter) {
    return letter >= 0 && letter <= 0x10FFFF && (letter < 0xD800 || letter > 0xDFFF);
}

} // namespace

int TypedLetters::next(TypedBytes& bytes, wchar_t& letter) {
    for (;;) {
        const int got = readTypedLetter(bytes, letter);
        if (got == 1 && isUnboundControl(letter)) {
            letter = L'?';
        }
        if (got != 1 || letter != L'\x1b') {
            return got;
        }
        const std::wstring sequence = readAfterEscape(bytes);
        const std::optional<Edit> key = keyFor(sequence);
        if (!key) {
            // Read ahead, they are looked at again like any: one that cut the sequence short may
            // start another.
            letter = L'?';
            lettersAhead_.insert(0, sequence);
            return 1;
        }
        if (*key != Edit::none) {
            const std::wstring_view spelled = spelledForTheEditor(*key);
            letter = spelled.front();
            lettersAhead_.insert(0, spelled.substr(1));
            return 1;
        }
    }
}

// Reads on after an escape until it is clear whether a key came: what followed the escape, up to
// the letter that ends a key or shows that none came.
std::wstring TypedLetters::readAfterEscape(TypedBytes& bytes) {
    std::wstring sequence;
    const auto readNext = [&] {
        wchar_t next = 0;
        if (readTypedLetter(bytes, next) != 1) {
            return false;
        }
        sequence.push_back(next);
        return true;
    };
    if (!readNext() || (sequence[0] != L'O' && sequence[0] != L'[')) {
        return sequence;
    }
    if (sequence[0] == L'O') {
        readNext();
        return sequence;
    }
    if (!readNext()) {
        return sequence;
    }
    if (sequence[1] == L'[') {
        readNext();
        return sequence;
    }
    while (isSequenceParameter(sequence.back()) && !endsShiftedKey(sequence) &&
           sequence.size() < longestKey && readNext()) {
    }
    return sequence;
}

int TypedLetters::readTypedLetter(TypedBytes& bytes, wchar_t& letter) {
    if (!lettersAhead_.empty()) {
        letter = lettersAhead_.front();
        lettersAhead_.erase(0, 1);
        return 1;
    }
    char byte = 0;
    while (bytes.next(byte)) {
        const std::size_t used = std::mbrtowc(&letter, &byte, 1, &partialLetter_);
        if (used == static_cast<std::size_t>(-2)) {
            continue; // more bytes of the same letter follow
        }
        if (used == static_cast<std::size_t>(-1)) {
            partialLetter_ = {};
            letter = L'?'; // not a letter of this encoding
        } else if (!isCharacter(letter)) {
            letter = L'?';
        }
        return 1;
    }
    return 0;
}

} // namespace console
