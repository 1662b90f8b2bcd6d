#include "console/Terminal.hpp"

#ifndef NOMINMAX // libstdc++ may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <conio.h>
#include <io.h>
#include <windows.h>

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

} // namespace

bool StandardOutput::write(std::string_view bytes) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const std::string converted = withPlatformLineEnds(bytes);
    std::string_view rest = converted;
    while (!rest.empty()) {
        DWORD written = 0;
        // A line is far shorter than a DWORD can count.
        const auto size = static_cast<DWORD>(rest.size());
        if (WriteFile(output, rest.data(), size, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

StandardInput::int_type StandardInput::underflow() {
    // The C runtime's text mode turns the console's CR LF into LF and ends the input at Ctrl-Z.
    const int got = _read(0, buffer_.data(), static_cast<unsigned int>(buffer_.size()));
    if (got <= 0) {
        return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(buffer_[0]);
}

void TerminalKeys::waitForKey() {
    // `_getch` reads the console's keyboard whatever standard input is; a game fed from a file
    // or a pipe has no player at the keyboard to wait for.
    if (!isConsole(STD_INPUT_HANDLE)) {
        return;
    }
    // -1 means there is no console after all: nothing to wait for, and no reason to try again.
    if (startsExtendedKey(_getch())) {
        _getch();
    }
}

PreparedTerminal::PreparedTerminal() {
    // The console shows the game's bytes in its own code page; 850 is the one they are written
    // in. Typed letters then arrive in 850 too, so a name with umlauts is echoed as typed.
    if (isConsole(STD_OUTPUT_HANDLE)) {
        outputCodePageBefore = GetConsoleOutputCP();
        SetConsoleOutputCP(gameCodePage);
    }
    if (isConsole(STD_INPUT_HANDLE)) {
        inputCodePageBefore = GetConsoleCP();
        SetConsoleCP(gameCodePage);
    }
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

PreparedTerminal::~PreparedTerminal() {
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
    giveCodePagesBack();
}

Encoding terminalEncoding() { return Encoding::cp850; }

} // namespace console
