// Makes the game's own calls of the C library fail on demand, for the tests only: loaded into the
// built game with LD_PRELOAD, it stands in front of the calls the game makes from its own code
// (not those of libedit or of the C library itself) and does what ULV_FAULTS asks, a list of rules
// separated by ';', each
//   CALL@N=ACTION    the N-th matching call only
//   CALL@N+=ACTION   that call and every one after it
// CALL is a function's name, or a name and what tells its calls apart: read.1 (a read of one
// byte, as the pause and the line editor make), poll.in, poll.out,
// ioctl.FIONREAD, ioctl.TIOCGWINSZ, sigaction.<signal number>, setlocale.<locale asked for>,
// dlopen.<library's file name>.
// ACTION is an error name (EINTR, EIO, ENOSPC, EPIPE, EBADF, EAGAIN, EINVAL, ENOTTY, EISDIR,
// EACCES): the call
// does nothing and fails with it; or `short` (read and write: one byte at most), `zero` (write:
// nothing written, no error; read: the end of the input) or `null` (setlocale: no such locale;
// dlopen: no such library).
// Every other call goes through unchanged.
//
// A test learns that its faults really happened from ULV_FAULTS_UNFIRED: at the game's exit the
// shim writes every rule that never fired into that file, one a line; the file stays empty when
// all did.

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

enum class Action { fail, shortTransfer, zero, null };

struct Rule {
    std::string call;
    long from = 0;
    bool onward = false;
    Action action = Action::fail;
    int errorNumber = 0;
    long seen = 0;
    long fired = 0;
};

int errorNumberNamed(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, int>, 10> known{{{"EINTR", EINTR},
                                                                      {"EIO", EIO},
                                                                      {"ENOSPC", ENOSPC},
                                                                      {"EPIPE", EPIPE},
                                                                      {"EBADF", EBADF},
                                                                      {"EAGAIN", EAGAIN},
                                                                      {"EINVAL", EINVAL},
                                                                      {"ENOTTY", ENOTTY},
                                                                      {"EISDIR", EISDIR},
                                                                      {"EACCES", EACCES}}};
    for (const auto& [knownName, number] : known) {
        if (knownName == name) {
            return number;
        }
    }
    std::fprintf(stderr, "fault shim: unknown error %.*s\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

Rule ruleFrom(std::string_view text) {
    const auto at = text.find('@');
    const auto equals = text.find('=');
    if (at == std::string_view::npos || equals == std::string_view::npos || equals < at) {
        std::fprintf(stderr, "fault shim: bad rule %.*s\n", static_cast<int>(text.size()),
                     text.data());
        std::abort();
    }
    Rule rule;
    rule.call = std::string{text.substr(0, at)};
    std::string count{text.substr(at + 1, equals - at - 1)};
    rule.onward = !count.empty() && count.back() == '+';
    rule.from = std::strtol(count.c_str(), nullptr, 10);
    const std::string_view action = text.substr(equals + 1);
    if (action == "short") {
        rule.action = Action::shortTransfer;
    } else if (action == "zero") {
        rule.action = Action::zero;
    } else if (action == "null") {
        rule.action = Action::null;
    } else {
        rule.errorNumber = errorNumberNamed(action);
    }
    return rule;
}

std::vector<Rule>& rules() {
    static std::vector<Rule> parsed = [] {
        std::vector<Rule> list;
        const char* setting = std::getenv("ULV_FAULTS");
        std::string_view rest = setting == nullptr ? "" : setting;
        while (!rest.empty()) {
            const auto end = rest.find(';');
            if (end != 0) {
                list.push_back(ruleFrom(rest.substr(0, end)));
            }
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return list;
    }();
    return parsed;
}

// The address ranges of the game itself, the first object the dynamic linker loaded.
struct Segment {
    ElfW(Addr) begin;
    ElfW(Addr) end;
};

std::vector<Segment> gameSegments() {
    std::vector<Segment> segments;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* found) {
            auto& list = *static_cast<std::vector<Segment>*>(found);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type == PT_LOAD) {
                    const ElfW(Addr) begin = info->dlpi_addr + header.p_vaddr;
                    list.push_back({begin, begin + header.p_memsz});
                }
            }
            return 1; // the program itself comes first: stop there
        },
        &segments);
    return segments;
}

bool calledByTheGame(const void* returnAddress) {
    static const std::vector<Segment> segments = gameSegments();
    const auto address = reinterpret_cast<ElfW(Addr)>(returnAddress);
    for (const Segment& segment : segments) {
        if (address >= segment.begin && address < segment.end) {
            return true;
        }
    }
    return false;
}

// True when a rule's CALL is `call`, or `call.detail`. Nothing is allocated: the game calls
// sigaction from its signal handlers too.
bool names(std::string_view ruleCall, std::string_view call, std::string_view detail) {
    if (ruleCall == call) {
        return true;
    }
    return !detail.empty() && ruleCall.size() == call.size() + 1 + detail.size() &&
           ruleCall.substr(0, call.size()) == call && ruleCall[call.size()] == '.' &&
           ruleCall.substr(call.size() + 1) == detail;
}

// The rule that applies to this call of `call` (or of `call.detail`), counting the call for
// every rule that names it; null when the call goes through.
Rule* ruleFor(const void* returnAddress, std::string_view call, std::string_view detail = {}) {
    if (!calledByTheGame(returnAddress)) {
        return nullptr;
    }
    Rule* applying = nullptr;
    for (Rule& rule : rules()) {
        if (!names(rule.call, call, detail)) {
            continue;
        }
        ++rule.seen;
        const bool fires = rule.onward ? rule.seen >= rule.from : rule.seen == rule.from;
        if (fires && applying == nullptr) {
            applying = &rule;
            ++rule.fired;
        }
    }
    return applying;
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int failWith(const Rule& rule) {
    errno = rule.errorNumber;
    return -1;
}

// Run at the game's exit, not at its end by a signal.
__attribute__((destructor)) void reportUnfiredRules() {
    const char* path = std::getenv("ULV_FAULTS_UNFIRED");
    if (path == nullptr) {
        return;
    }
    std::FILE* report = std::fopen(path, "w");
    if (report == nullptr) {
        return;
    }
    for (const Rule& rule : rules()) {
        if (rule.fired == 0) {
            std::fprintf(report, "%s@%ld\n", rule.call.c_str(), rule.from);
        }
    }
    std::fclose(report);
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const Rule* rule = ruleFor(__builtin_return_address(0), "write");
    if (rule == nullptr) {
        return real(descriptor, bytes, size);
    }
    switch (rule->action) {
    case Action::shortTransfer: return real(descriptor, bytes, size > 0 ? 1 : 0);
    case Action::zero: return 0;
    default: return failWith(*rule);
    }
}

ssize_t read(int descriptor, void* bytes, size_t size) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    const Rule* rule = ruleFor(__builtin_return_address(0), "read", size == 1 ? "1" : "more");
    if (rule == nullptr) {
        return real(descriptor, bytes, size);
    }
    if (rule->action == Action::shortTransfer) {
        return real(descriptor, bytes, size > 0 ? 1 : 0);
    }
    if (rule->action == Action::zero) {
        return 0;
    }
    return failWith(*rule);
}

int poll(pollfd* descriptors, nfds_t count, int timeout) {
    static const auto real = next<int (*)(pollfd*, nfds_t, int)>("poll");
    const bool forOutput = count > 0 && (descriptors[0].events & POLLOUT) != 0;
    const Rule* rule = ruleFor(__builtin_return_address(0), "poll", forOutput ? "out" : "in");
    return rule == nullptr ? real(descriptors, count, timeout) : failWith(*rule);
}

int ppoll(pollfd* descriptors, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    static const auto real =
        next<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
    const Rule* rule = ruleFor(__builtin_return_address(0), "ppoll");
    return rule == nullptr ? real(descriptors, count, timeout, mask) : failWith(*rule);
}

int ioctl(int descriptor, unsigned long request, ...) {
    static const auto real = next<int (*)(int, unsigned long, void*)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    const char* detail = request == FIONREAD     ? "FIONREAD"
                         : request == TIOCGWINSZ ? "TIOCGWINSZ"
                                                 : "";
    const Rule* rule = ruleFor(__builtin_return_address(0), "ioctl", detail);
    return rule == nullptr ? real(descriptor, request, argument) : failWith(*rule);
}

int tcgetattr(int descriptor, termios* modes) {
    static const auto real = next<int (*)(int, termios*)>("tcgetattr");
    const Rule* rule = ruleFor(__builtin_return_address(0), "tcgetattr");
    return rule == nullptr ? real(descriptor, modes) : failWith(*rule);
}

int tcsetattr(int descriptor, int when, const termios* modes) {
    static const auto real = next<int (*)(int, int, const termios*)>("tcsetattr");
    const Rule* rule = ruleFor(__builtin_return_address(0), "tcsetattr");
    return rule == nullptr ? real(descriptor, when, modes) : failWith(*rule);
}

int sigaction(int signalNumber, const struct sigaction* action, struct sigaction* previous) {
    static const auto real =
        next<int (*)(int, const struct sigaction*, struct sigaction*)>("sigaction");
    // Signal numbers have two digits at most.
    const char digits[] = {static_cast<char>('0' + signalNumber / 10 % 10),
                           static_cast<char>('0' + signalNumber % 10)};
    const std::string_view detail =
        signalNumber < 10 ? std::string_view{digits + 1, 1} : std::string_view{digits, 2};
    const Rule* rule = ruleFor(__builtin_return_address(0), "sigaction", detail);
    return rule == nullptr ? real(signalNumber, action, previous) : failWith(*rule);
}

char* setlocale(int category, const char* locale) {
    static const auto real = next<char* (*)(int, const char*)>("setlocale");
    const Rule* rule =
        ruleFor(__builtin_return_address(0), "setlocale", locale == nullptr ? "" : locale);
    return rule == nullptr ? real(category, locale) : nullptr;
}

// Not dlsym: the sanitizers' runtimes find the functions they stand in front of with
// dlsym(RTLD_NEXT), which asks from where it is called; a stand-in would answer for itself.
void* dlopen(const char* file, int flags) {
    static const auto real = next<void* (*)(const char*, int)>("dlopen");
    const Rule* rule = ruleFor(__builtin_return_address(0), "dlopen", file == nullptr ? "" : file);
    if (rule == nullptr) {
        return real(file, flags);
    }
    if (rule->action != Action::null) {
        std::fprintf(stderr, "fault shim: dlopen only fails with null\n");
        std::abort();
    }
    return nullptr;
}

} // extern "C"
