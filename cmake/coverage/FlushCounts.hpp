#pragma once

// libgcov's own calls: write the counts gathered so far into the .gcda files, then start
// counting from zero, so that the write at exit (or the next one here) adds only what is new.
extern "C" void __gcov_dump();
extern "C" void __gcov_reset();

namespace coverage {

inline void flushCounts() {
    __gcov_dump();
    __gcov_reset();
}

} // namespace coverage
