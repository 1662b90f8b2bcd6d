#include "console/Terminal.hpp"

#include "console/Failure.hpp"
#include "console/ScreenLayout.hpp"

#ifndef NOMINMAX // libstdc++ may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <conio.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace console {

namespace {

constexpr UINT gameCodePage = 850;

// The console's code pages from before the game, 0 for one the game left alone. They live at
// file scope because the console's control handler, which runs when Ctrl-C, Ctrl-Break or
// closing the window ends the game, must reach them; nothing else touches them.
UINT outputCodePageBefore = 0;
UINT inputCodePageBefore = 0;

// True for a real console; false for a file, a pipe or the NUL device, which `_isatty` would
// take for a console.
bool isConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

void giveCodePagesBack() {
    if (outputCodePageBefore != 0) {
        SetConsoleOutputCP(outputCodePageBefore);
    }
    if (inputCodePageBefore != 0) {
        SetConsoleCP(inputCodePageBefore);
    }
}

// The system's own text for a failed call, without the line end it comes with.
std::string reasonFor(DWORD error) {
    std::array<char, 256> text{};
    const DWORD size =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, text.data(), static_cast<DWORD>(text.size()), nullptr);
    std::string reason{text.data(), size};
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
        reason.pop_back();
    }
    return reason.empty() ? "Fehler " + std::to_string(error) : reason;
}

// The console as it was, then the failure's line and status.
[[noreturn]] void stopAfterConsoleFailure(Failure failure, const std::string& reason) {
    giveCodePagesBack();
    stopAfterFailure(failure, reason);
}

BOOL WINAPI onConsoleControl(DWORD /*event*/) {
    giveCodePagesBack();
    return FALSE; // the default handler still ends the process
}

// The first code of a key that `_getch` delivers in two codes (arrows, function keys).
bool startsExtendedKey(int code) { return code == 0 || code == 0xE0; }

std::string withPlatformLineEnds(std::string_view bytes) {
    std::string converted;
    converted.reserve(bytes.size() + 2);
    for (const char byte : bytes) {
        if (byte == '\n') {
            converted.push_back('\r');
        }
        converted.push_back(byte);
    }
    return converted;
}

// Writes each finished line to the console at once, ended the Windows way (CR LF).
class StandardOutput final : public OutputSink {
public:
    bool write(std::string_view bytes) override {
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        const std::string converted = withPlatformLineEnds(bytes);
        std::string_view rest = converted;
        while (!rest.empty()) {
            DWORD written = 0;
            // A line is far shorter than a DWORD can count.
            const auto size = static_cast<DWORD>(rest.size());
            if (WriteFile(output, rest.data(), size, &written, nullptr) == 0) {
                stopAfterConsoleFailure(Failure::output, reasonFor(GetLastError()));
            }
            if (written == 0) {
                // Nothing written and no reason given: trying again could go on for ever.
                stopAfterConsoleFailure(Failure::output, reasonFor(ERROR_WRITE_FAULT));
            }
            rest.remove_prefix(written);
        }
        return true;
    }
};

// Standard input as the player types it, with the console's own line editing.
class StandardInput final : public std::streambuf {
protected:
    int_type underflow() override {
        // The C runtime's text mode turns the console's CR LF into LF and ends the input at
        // Ctrl-Z.
        const int got = _read(0, buffer_.data(), static_cast<unsigned int>(buffer_.size()));
        if (got < 0) {
            stopAfterConsoleFailure(Failure::input, std::strerror(errno));
        }
        if (got == 0) {
            return traits_type::eof();
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::array<char, 8192> buffer_{};
};

class ConsoleKeys final : public KeySource {
public:
    void waitForKey() override {
        // `_getch` reads the console's keyboard whatever standard input is; a game fed from a
        // file or a pipe has no player at the keyboard to wait for.
        if (!isConsole(STD_INPUT_HANDLE)) {
            return;
        }
        // -1 means there is no console after all: nothing to wait for, and no reason to try
        // again.
        if (startsExtendedKey(_getch())) {
            _getch();
        }
    }
};

// True when a key press waits in the console's input, typed ahead of the game's reads.
bool consoleHoldsTypedKeys() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::array<INPUT_RECORD, 64> events{};
    DWORD count = 0;
    if (PeekConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &count) == 0) {
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        if (events[i].EventType == KEY_EVENT && events[i].Event.KeyEvent.bKeyDown != 0) {
            return true;
        }
    }
    return false;
}

// The console window as the layout sees it. The console moves to the next row as soon as the
// last column is written, so a row of the whole width would leave an empty one after it: the
// layout gets one column less.
class ConsoleScreen final : public Screen {
public:
    // `typedAhead` tells whether the game's own buffer of typed lines holds an answer not yet
    // read.
    ConsoleScreen(OutputSink& output, KeySource& keys, std::function<bool()> typedAhead)
        : output_{output}, keys_{keys}, typedAhead_{std::move(typedAhead)},
          playerAtThisScreen_{isConsole(STD_INPUT_HANDLE)} {}

    bool write(std::string_view bytes) override { return output_.write(bytes); }

    WindowSize size() override {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) {
            return {};
        }
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
        if (columns < 2 || rows < 1) {
            return {};
        }
        return {static_cast<std::size_t>(columns - 1), static_cast<std::size_t>(rows)};
    }

    bool mayStopForPage() override {
        return playerAtThisScreen_ && !typedAhead_() && !consoleHoldsTypedKeys();
    }

    void waitForKey() override { keys_.waitForKey(); }

private:
    OutputSink& output_;
    KeySource& keys_;
    std::function<bool()> typedAhead_;
    bool playerAtThisScreen_;
};

// Typed lines that tell the layout when the player has pressed Enter.
class AnsweredLines final : public std::streambuf {
public:
    AnsweredLines(std::streambuf& lines, ScreenLayout& layout) : lines_{lines}, layout_{layout} {}

    // True when the buffer holds more than the rest of the line just answered: the player typed
    // ahead.
    [[nodiscard]] bool holdsTypedAhead() const { return holdsMoreThanWhiteSpace(gptr(), egptr()); }

protected:
    int_type underflow() override {
        const int_type next = lines_.sgetc();
        if (next == traits_type::eof()) {
            return next;
        }
        layout_.playerAnswered();
        const std::streamsize got = lines_.sgetn(buffer_.data(), lines_.in_avail());
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::streambuf& lines_;
    ScreenLayout& layout_;
    std::array<char, 8192> buffer_{};
};

} // namespace

struct Terminal::Devices {
    Devices() {
        // The console shows the game's bytes in its own code page; 850 is the one they are
        // written in. Typed letters then arrive in 850 too, so a name with umlauts is echoed as
        // typed.
        if (isConsole(STD_OUTPUT_HANDLE)) {
            outputCodePageBefore = GetConsoleOutputCP();
            SetConsoleOutputCP(gameCodePage);
            screen.emplace(standardOutput, consoleKeys,
                           [this] { return answeredLines && answeredLines->holdsTypedAhead(); });
            layout.emplace(*screen, Encoding::cp850);
            answeredLines.emplace(standardInput, *layout);
        }
        if (isConsole(STD_INPUT_HANDLE)) {
            inputCodePageBefore = GetConsoleCP();
            SetConsoleCP(gameCodePage);
        }
        SetConsoleCtrlHandler(onConsoleControl, TRUE);
        keys.emplace(consoleKeys, layout ? &*layout : nullptr);
    }
    ~Devices() {
        SetConsoleCtrlHandler(onConsoleControl, FALSE);
        giveCodePagesBack();
    }
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;
    Devices(Devices&&) = delete;
    Devices& operator=(Devices&&) = delete;

    StandardOutput standardOutput;
    StandardInput standardInput;
    ConsoleKeys consoleKeys;
    std::optional<ConsoleScreen> screen;
    std::optional<ScreenLayout> layout;
    std::optional<AnsweredLines> answeredLines;
    std::optional<KeysThatTurnThePage> keys;
};

Terminal::Terminal() : devices_{std::make_unique<Devices>()} {}

// Gives the code pages back.
Terminal::~Terminal() = default;

std::streambuf& Terminal::typedLines() {
    if (devices_->answeredLines) {
        return *devices_->answeredLines;
    }
    return devices_->standardInput;
}

OutputSink& Terminal::screen() {
    if (devices_->layout) {
        return *devices_->layout;
    }
    return devices_->standardOutput;
}

KeySource& Terminal::keyboard() { return *devices_->keys; }

// Always code page 850: the game switches the console to it.
Encoding Terminal::encoding() const { return Encoding::cp850; }

} // namespace console
