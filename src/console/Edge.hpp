#pragma once

#include "console/Encoding.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace console {

// The player's window in character cells; 0 where it is not known.
struct WindowSize {
    std::size_t columns = 0;
    std::size_t rows = 0;
};

// One way to answer the choice read next: a numbered question's option or a menu entry.
struct OfferedOption {
    // What a pick stands for, as the player types it before Enter: "3", or the menu's "s".
    std::string_view typed;
    // Its line as written, in the edge's encoding, without its line end.
    std::string_view line;
};

struct Offer {
    std::span<const OfferedOption> options;
    // The options' lines are written one after another; this many lines follow the last of
    // them before the answer is read (a question's gap; the menu's box end, its gap and hint).
    std::size_t linesAfter = 0;
};

// What a wait for a key has on the screen, for a console the player can leave while it waits.
struct KeyPrompt {
    // Written again when the player is back from a stop (job control), unless empty: the shell
    // has written over the screen meanwhile.
    std::string_view shownAgain;
    // Takes the prompt off the screen should a signal end the game during the wait, so that the
    // shell gets a clean row; empty where the cursor already stands on one.
    std::string_view erasedAtEnd;
};

// The raw calls of one platform's console, and what it knows of itself. Everything a player
// sees and types passes through one of these; the layout, the pages, the typed-ahead check and
// the count of answers are put together once, above it (`Terminal`). A porter writes one edge,
// in a folder of its own that the build names; the tests keep one in memory.
//
// What an edge is given:
// - Bytes in its `encoding()`. Every line ends in '\n' alone, which the edge turns into its
//   platform's line end; a line not yet ended is written before each read.
// - On a file or a pipe the game's bytes as they are, the player's name included.
// - On a window (`writesToWindow()`) no control character but '\n' and the page prompt's '\r',
//   and no row wider than the columns `windowSize()` gave as it was laid out (0: any). A page's
//   prompt starts a fresh row and is followed by '\r'; after its key come blanks as wide as the
//   prompt and '\r' again, and the next page starts on that row.
// - On every edge alike, after the lines of a choice are written (a numbered question or the
//   menu) and before its answer is read, its options (`offer`); once the answer is read, the
//   end of that offer (`withdrawOffer`).
//
// What an edge must keep:
// - A write delivers every byte before it returns; a read hands over the typed lines ended in
//   '\n' alone. A write or a read that fails gives the console back and stops the game with the
//   failure's line and status (Failure.hpp): neither returns then, so nothing above the edge
//   handles a failure.
// - A wait for a key that a stop and continue interrupts writes its `shownAgain` before it waits
//   on; a signal that ends the game during it writes its `erasedAtEnd` first.
// - `windowSize()` gives the columns a row may fill. A console that moves on to the next row as
//   soon as its last column is written reports one less: a full row and its line end would
//   leave an empty row after it.
// - It prepares the console for the game when it is made and leaves it as it was found when it
//   goes, so `main` holds one for the whole run.
class Edge {
public:
    virtual ~Edge() = default;

    // The letters the console shows: code page 850 on a file or a pipe.
    [[nodiscard]] virtual Encoding encoding() const = 0;
    // True when the output is a window a person reads, so lines are laid out for it; a file or
    // a pipe gets the bytes as they are.
    [[nodiscard]] virtual bool writesToWindow() const = 0;
    // True when the player who reads that window also types on it, so a page may wait for a key.
    [[nodiscard]] virtual bool playerAtWindow() const = 0;

    virtual void write(std::string_view bytes) = 0;
    // What the player has typed, as much as is there up to the buffer's size: a terminal hands
    // over a line at a time, a file or a pipe larger pieces. 0 at the end of the input.
    virtual std::size_t read(std::span<char> into) = 0;
    // The window in character cells, 0 where it is not known; asked anew for every line.
    virtual WindowSize windowSize() = 0;
    // True when keys wait at the console that no read has taken yet: the player typed ahead. A
    // terminal that edits the lines itself counts only the lines finished with Enter.
    virtual bool keysWaiting() = 0;
    // Waits for one keystroke for a pause or a page, straight from the keyboard. Where no
    // player is at the keyboard to press one (a file or a pipe), it returns without waiting.
    virtual void waitForKey(const KeyPrompt& prompt) = 0;
    // Once per asking, after its lines are written and before its answer is read. A platform
    // where the player can pick an option itself (a tap, a click) answers as if its `typed` and
    // then Enter had been typed. The lines are written already, so an edge writes nothing for
    // them. The offer and every view in it live only during the call: an edge that keeps them
    // copies them.
    virtual void offer(const Offer& offer) = 0;
    // The answer was read (typed, tapped, or taken from what was typed ahead): nothing is on
    // offer until the next `offer`.
    virtual void withdrawOffer() = 0;

protected:
    Edge() = default;
    Edge(const Edge&) = default;
    Edge& operator=(const Edge&) = default;
    Edge(Edge&&) = default;
    Edge& operator=(Edge&&) = default;
};

// The edge of the platform the game was built for; each edge's folder defines it.
std::unique_ptr<Edge> openPlatformEdge();

} // namespace console
