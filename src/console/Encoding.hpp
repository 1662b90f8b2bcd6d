#pragma once

namespace console {

// The seven German letters, as the code-page-850 bytes the game's home console shows.
inline constexpr char ae = '\x84';
inline constexpr char oe = '\x94';
inline constexpr char ue = '\x81';
inline constexpr char Ae = '\x8E';
inline constexpr char Oe = '\x99';
inline constexpr char Ue = '\x9A';
inline constexpr char sz = '\xE1';

// How fixed texts reach the screen. Code page 850 is what the game was written for and what a
// pipe or file gets; a terminal that speaks UTF-8 or Latin-1 gets the same letters in its own
// encoding so the player can read them.
enum class Encoding { cp850, utf8, latin1 };

// Maps the second byte of a UTF-8 letter (first byte 0xC3) to its code-page-850 byte, or 0 for a
// letter the game does not use.
constexpr char cp850ForUtf8Tail(unsigned char tail) {
    switch (tail) {
    case 0xA4: return ae;
    case 0xB6: return oe;
    case 0xBC: return ue;
    case 0x84: return Ae;
    case 0x96: return Oe;
    case 0x9C: return Ue;
    case 0x9F: return sz;
    default: return 0;
    }
}

} // namespace console
