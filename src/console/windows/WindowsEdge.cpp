#include "console/Edge.hpp"

#include "console/Failure.hpp"

#ifndef NOMINMAX // libstdc++ may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <conio.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string>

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

// The C library's error number for a system error that means one of the common reasons the
// game tells in its own words; 0 for any other.
int commonErrorNumberFor(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return EIO;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_ACCESS_DENIED: return EACCES;
    default: return 0;
    }
}

// Why a call failed: the game's words for the common reasons, the system's own text for the
// rest, without the line end it comes with.
std::string reasonForSystemError(Failure failure, DWORD error) {
    const int common = commonErrorNumberFor(error);
    if (common != 0) {
        return reasonFor(failure, common);
    }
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

// True when a whole line waits in the console's input, typed ahead of the game's reads: the
// console edits the line itself and hands it over at Enter, as a POSIX terminal does. A key
// typed ahead without Enter is for the page or the pause the game waits at.
bool consoleHoldsTypedLines() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A key press and its release are two events: room for a long line before its Enter.
    std::array<INPUT_RECORD, 512> events{};
    DWORD count = 0;
    if (PeekConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &count) == 0) {
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        const KEY_EVENT_RECORD& key = events[i].Event.KeyEvent;
        if (events[i].EventType == KEY_EVENT && key.bKeyDown != 0 &&
            key.uChar.UnicodeChar == L'\r') {
            return true;
        }
    }
    return false;
}

// The console shows the game's bytes in its own code page; 850 is the one they are written in.
// Typed letters then arrive in 850 too, so a name with umlauts is echoed as typed. The code pages
// come back when the game ends, however it ends.
class WindowsEdge final : public Edge {
public:
    WindowsEdge() {
        if (outputIsConsole_) {
            outputCodePageBefore = GetConsoleOutputCP();
            SetConsoleOutputCP(gameCodePage);
        }
        if (inputIsConsole_) {
            inputCodePageBefore = GetConsoleCP();
            SetConsoleCP(gameCodePage);
        }
        SetConsoleCtrlHandler(onConsoleControl, TRUE);
    }
    ~WindowsEdge() override {
        SetConsoleCtrlHandler(onConsoleControl, FALSE);
        giveCodePagesBack();
    }
    WindowsEdge(const WindowsEdge&) = delete;
    WindowsEdge& operator=(const WindowsEdge&) = delete;
    WindowsEdge(WindowsEdge&&) = delete;
    WindowsEdge& operator=(WindowsEdge&&) = delete;

    // Always code page 850: the game switches the console to it.
    [[nodiscard]] Encoding encoding() const override { return Encoding::cp850; }
    [[nodiscard]] bool writesToWindow() const override { return outputIsConsole_; }
    [[nodiscard]] bool playerAtWindow() const override { return inputIsConsole_; }

    // Ended the Windows way (CR LF).
    void write(std::string_view bytes) override {
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        const std::string converted = withPlatformLineEnds(bytes);
        std::string_view rest = converted;
        while (!rest.empty()) {
            DWORD written = 0;
            // A line is far shorter than a DWORD can count.
            const auto size = static_cast<DWORD>(rest.size());
            if (WriteFile(output, rest.data(), size, &written, nullptr) == 0) {
                stopAfterConsoleFailure(Failure::output,
                                        reasonForSystemError(Failure::output, GetLastError()));
            }
            if (written == 0) {
                // Nothing written and no reason given: trying again could go on for ever.
                stopAfterConsoleFailure(Failure::output,
                                        reasonForSystemError(Failure::output, ERROR_WRITE_FAULT));
            }
            rest.remove_prefix(written);
        }
    }

    // With the console's own line editing. The C runtime's text mode turns the console's CR LF
    // into LF and ends the input at Ctrl-Z.
    std::size_t read(std::span<char> into) override {
        const int got = _read(0, into.data(), static_cast<unsigned int>(into.size()));
        if (got < 0) {
            stopAfterConsoleFailure(Failure::input, reasonFor(Failure::input, errno));
        }
        return static_cast<std::size_t>(got);
    }

    // The console moves on to the next row as soon as its last column is written, so a row of
    // the whole width would leave an empty one after it: one column less is the row's width.
    WindowSize windowSize() override {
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

    bool keysWaiting() override { return consoleHoldsTypedLines(); }

    // The console has no job control: nothing writes over the screen while the game waits.
    void waitForKey(const KeyPrompt& /*prompt*/) override {
        // `_getch` reads the console's keyboard whatever standard input is; a game fed from a
        // file or a pipe has no player at the keyboard to wait for.
        if (!inputIsConsole_) {
            return;
        }
        // -1 means there is no console after all: nothing to wait for, and no reason to try
        // again.
        if (startsExtendedKey(_getch())) {
            _getch();
        }
    }

    // The console's player answers with the keyboard alone: the lines written are the offer.
    void offer(const Offer& /*offer*/) override {}
    void withdrawOffer() override {}

private:
    bool outputIsConsole_ = isConsole(STD_OUTPUT_HANDLE);
    bool inputIsConsole_ = isConsole(STD_INPUT_HANDLE);
};

} // namespace

std::unique_ptr<Edge> openPlatformEdge() { return std::make_unique<WindowsEdge>(); }

} // namespace console
