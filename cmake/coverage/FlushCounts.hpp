#pragma once

#include <csignal>

// libgcov's own calls: write the counts gathered so far into the .gcda files, then start
// counting from zero, so that the write at exit (or the next one here) adds only what is new.
extern "C" void __gcov_dump();
extern "C" void __gcov_reset();

namespace coverage {

// True while the counts are being written. A signal's handler that flushes too must not then:
// libgcov holds its lock, and the handler would wait for it for ever.
inline volatile std::sig_atomic_t flushing = 0;

inline void flushCounts() {
    flushing = 1;
    __gcov_dump();
    __gcov_reset();
    flushing = 0;
}

// For a signal's handler: the counts, unless the signal came while they were being written.
inline void flushCountsUnlessFlushing() {
    if (flushing == 0) {
        flushCounts();
    }
}

} // namespace coverage
