#pragma once

// Typed bytes from memory, for the fuzz target and the tests of the line editor's letters alike,
// so that both hand the letters over the same way a terminal would.

#include "console/posix/EditedLines.hpp"

#include <string_view>

namespace fuzz {

class MemoryBytes final : public console::TypedBytes {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_{bytes} {}

    // A sequence cut short by the end is handed on before the end is: the end may be read
    // again, as from a terminal.
    bool next(char& byte) override {
        if (bytes_.empty()) {
            return false;
        }
        byte = bytes_.front();
        bytes_.remove_prefix(1);
        return true;
    }

private:
    std::string_view bytes_;
};

} // namespace fuzz
