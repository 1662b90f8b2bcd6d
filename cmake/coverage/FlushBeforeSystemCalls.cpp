// The C library's calls that may wait, each wrapped by the linker (-Wl,--wrap=NAME turns the
// game's calls of NAME into calls of __wrap_NAME, and __real_NAME into the library's own): a
// signal that ends the game while it waits then finds its counts already written. `raise` is
// wrapped too: a handler that gives the terminal back raises its signal again to end the game,
// and what the handler did counts only if written before. A signal that came while the counts
// were being written loses the handler's own.

#include "FlushCounts.hpp"

#include <csignal>
#include <ctime>

#include <poll.h>
#include <sys/select.h>
#include <sys/uio.h>
#include <termios.h>
#include <unistd.h>

extern "C" {

ssize_t __real_read(int descriptor, void* buffer, size_t size);
ssize_t __wrap_read(int descriptor, void* buffer, size_t size) {
    coverage::flushCounts();
    return __real_read(descriptor, buffer, size);
}

ssize_t __real_readv(int descriptor, const iovec* buffers, int count);
ssize_t __wrap_readv(int descriptor, const iovec* buffers, int count) {
    coverage::flushCounts();
    return __real_readv(descriptor, buffers, count);
}

int __real_poll(pollfd* descriptors, nfds_t count, int timeout);
int __wrap_poll(pollfd* descriptors, nfds_t count, int timeout) {
    coverage::flushCounts();
    return __real_poll(descriptors, count, timeout);
}

int __real_ppoll(pollfd* descriptors, nfds_t count, const timespec* timeout, const sigset_t* mask);
int __wrap_ppoll(pollfd* descriptors, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    coverage::flushCounts();
    return __real_ppoll(descriptors, count, timeout, mask);
}

int __real_select(int count, fd_set* reading, fd_set* writing, fd_set* failing, timeval* timeout);
int __wrap_select(int count, fd_set* reading, fd_set* writing, fd_set* failing, timeval* timeout) {
    coverage::flushCounts();
    return __real_select(count, reading, writing, failing, timeout);
}

int __real_pselect(int count, fd_set* reading, fd_set* writing, fd_set* failing,
                   const timespec* timeout, const sigset_t* mask);
int __wrap_pselect(int count, fd_set* reading, fd_set* writing, fd_set* failing,
                   const timespec* timeout, const sigset_t* mask) {
    coverage::flushCounts();
    return __real_pselect(count, reading, writing, failing, timeout, mask);
}

int __real_tcdrain(int descriptor);
int __wrap_tcdrain(int descriptor) {
    coverage::flushCounts();
    return __real_tcdrain(descriptor);
}

int __real_sigsuspend(const sigset_t* mask);
int __wrap_sigsuspend(const sigset_t* mask) {
    coverage::flushCounts();
    return __real_sigsuspend(mask);
}

int __real_pause();
int __wrap_pause() {
    coverage::flushCounts();
    return __real_pause();
}

int __real_nanosleep(const timespec* duration, timespec* remaining);
int __wrap_nanosleep(const timespec* duration, timespec* remaining) {
    coverage::flushCounts();
    return __real_nanosleep(duration, remaining);
}

int __real_raise(int signalNumber);
int __wrap_raise(int signalNumber) {
    coverage::flushCountsUnlessFlushing();
    return __real_raise(signalNumber);
}

} // extern "C"
