#pragma once

// Whether a process the test started sleeps in a call that waits without a time limit, as /proc
// tells it: a read of standard input, or a poll with no timeout. That is how the game waits for
// the player. The short poll for the rest of a key is no such wait, and neither is a process
// that runs, is stopped or has ended. A write to a pipe, a signal or a resize wakes the sleeper
// before it returns, so a process found asleep this way afterwards has taken it; keys written to
// a terminal reach it only once a poll of that terminal has handed them over.

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <sys/syscall.h>
#include <sys/types.h>

namespace waiting {

struct Sleep {
    long call = -1; // the system call's number
    // How often the process has given up the processor so far: a process found asleep twice with
    // the same count has not run in between.
    std::uint64_t switches = 0;

    [[nodiscard]] bool isRead() const { return call == SYS_read; }
};

inline std::string procFile(pid_t process, const char* name) {
    std::ifstream file{"/proc/" + std::to_string(process) + "/" + name};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The state follows the command's name, which is in parentheses and may hold blanks.
inline bool sleepsInterruptibly(pid_t process) {
    const std::string stat = procFile(process, "stat");
    const auto nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'S';
}

inline std::uint64_t contextSwitches(pid_t process) {
    std::istringstream status{procFile(process, "status")};
    std::uint64_t switches = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos) {
            switches += std::stoull(line.substr(line.find(':') + 1));
        }
    }
    return switches;
}

// A read of standard input, a poll of one descriptor with a negative timeout, or a ppoll
// without a timeout (the C library may make a poll of one).
inline bool waitsWithoutTimeLimit(long call, const std::uint64_t (&arguments)[3]) {
    if (call == SYS_read) {
        return arguments[0] == 0;
    }
#ifdef SYS_poll
    if (call == SYS_poll) {
        return arguments[1] == 1 && static_cast<std::int32_t>(arguments[2]) < 0;
    }
#endif
    return call == SYS_ppoll && arguments[1] == 1 && arguments[2] == 0;
}

inline std::optional<Sleep> sleepWithoutTimeLimit(pid_t process) {
    Sleep sleep;
    sleep.switches = contextSwitches(process);
    if (!sleepsInterruptibly(process)) {
        return std::nullopt;
    }
    // The call's number and its arguments in hexadecimal; "running" while it runs.
    std::istringstream syscall{procFile(process, "syscall")};
    std::uint64_t arguments[3] = {};
    if (!(syscall >> sleep.call >> std::hex >> arguments[0] >> arguments[1] >> arguments[2]) ||
        !waitsWithoutTimeLimit(sleep.call, arguments)) {
        return std::nullopt;
    }
    // Asleep in the same sleep as when the count was read.
    if (contextSwitches(process) != sleep.switches || !sleepsInterruptibly(process)) {
        return std::nullopt;
    }
    return sleep;
}

} // namespace waiting
