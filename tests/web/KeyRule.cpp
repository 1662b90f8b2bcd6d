// Prints, for every byte, how many bytes the game's pause takes after it as the first byte of a
// UTF-8 key: one line "BYTE FOLLOWING" each, for the check that the node launcher agrees.
#include "console/Characters.hpp"

#include <cstdio>

int main() {
    for (int byte = 0; byte < 256; ++byte) {
        std::printf("%d %zu\n", byte, console::utf8BytesFollowing(static_cast<char>(byte)));
    }
    return 0;
}
