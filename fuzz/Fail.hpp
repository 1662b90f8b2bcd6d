#pragma once

// What every fuzz target does with a finding: say what was wrong and abort, which libFuzzer
// reports with the input that led there.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "ulv fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz
