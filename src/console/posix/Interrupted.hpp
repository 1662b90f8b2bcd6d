#pragma once

#include <cerrno>

namespace console {

// Makes a call of the C library again for as long as a signal interrupts it (a resize, a stop
// and continue); the result of the first call that was not interrupted.
template <typename Call> auto untilNotInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

} // namespace console
