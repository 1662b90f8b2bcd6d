// Times two commands in alternation, each round running both, so that whatever else the machine
// is doing slows both alike; the median of the per-round ratios is then a steady figure even on
// a busy machine. Standard output of both goes to /dev/null.
//
// usage: ulv_pair_timer ROUNDS FIRST_INPUT SECOND_INPUT FIRST_COMMAND... -- SECOND_COMMAND...
// prints: the median wall-clock seconds of the first and of the second; the median, lower and
// upper quartile of the ratio first/second in wall-clock time; the median ratio in CPU time
// (user and system), which waiting for a busy machine's cores does not inflate. Fails when a
// run does not end with status 0.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

extern char** environ; // NOLINT: POSIX hands the environment over only this way

namespace {

struct Command {
    std::vector<char*> arguments; // ends with the null pointer execve needs
    const char* inputPath = nullptr;
};

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs the command once; nothing when it could not start or did not end with status 0.
std::optional<Run> runOnce(const Command& command) {
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    posix_spawn_file_actions_addopen(&redirections, STDIN_FILENO, command.inputPath, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawnError = posix_spawn(&child, command.arguments[0], &redirections, nullptr,
                                       command.arguments.data(), environ);
    int status = 0;
    rusage usage{};
    const bool finished = spawnError == 0 && wait4(child, &status, 0, &usage) == child;
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&redirections);

    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "ulv_pair_timer: %s did not end with status 0\n",
                     command.arguments[0]);
        return std::nullopt;
    }
    return Run{std::chrono::duration<double>(stop - start).count(),
               seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// The value at fraction `at` (0.5 for the median) of the sorted values, interpolated.
double quantile(std::vector<double> values, double at) {
    std::sort(values.begin(), values.end());
    const double position = at * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double weight = position - static_cast<double>(below);
    return values[below] * (1.0 - weight) + values[above] * weight;
}

struct Rounds {
    std::vector<double> firstWall;
    std::vector<double> secondWall;
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;

    void add(const Run& first, const Run& second) {
        firstWall.push_back(first.wallSeconds);
        secondWall.push_back(second.wallSeconds);
        wallRatios.push_back(first.wallSeconds / second.wallSeconds);
        // A run too short for the clock's ticks has no CPU ratio.
        if (second.cpuSeconds > 0) {
            cpuRatios.push_back(first.cpuSeconds / second.cpuSeconds);
        }
    }
};

std::optional<Rounds> runRounds(const Command& first, const Command& second, int rounds) {
    // One unmeasured round brings both programs and their input into the page cache.
    if (!runOnce(first) || !runOnce(second)) {
        return std::nullopt;
    }
    Rounds measured;
    for (int round = 0; round < rounds; ++round) {
        // Every other round the second goes first, so neither always runs on a warmer machine.
        const bool firstLeads = round % 2 == 0;
        const auto leading = runOnce(firstLeads ? first : second);
        const auto following = runOnce(firstLeads ? second : first);
        if (!leading || !following) {
            return std::nullopt;
        }
        measured.add(firstLeads ? *leading : *following, firstLeads ? *following : *leading);
    }
    return measured;
}

int usage() {
    std::fprintf(stderr, "usage: ulv_pair_timer ROUNDS FIRST_INPUT SECOND_INPUT "
                         "FIRST_COMMAND... -- SECOND_COMMAND...\n");
    return 2;
}

std::optional<int> parseRounds(std::string_view text) {
    int rounds = 0;
    const char* const end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, rounds);
    if (parsed.ec != std::errc{} || parsed.ptr != end || rounds < 1) {
        return std::nullopt;
    }
    return rounds;
}

// Splits WORDS at the "--" between the two commands; neither may be empty.
std::optional<std::pair<Command, Command>>
parseCommands(const std::vector<char*>& words, const char* firstInput, const char* secondInput) {
    const auto separator = std::find_if(words.begin(), words.end(), [](const char* word) {
        return std::string_view{word} == "--";
    });
    if (separator == words.begin() || separator == words.end() || separator + 1 == words.end()) {
        return std::nullopt;
    }
    Command first{{words.begin(), separator}, firstInput};
    Command second{{separator + 1, words.end()}, secondInput};
    first.arguments.push_back(nullptr);
    second.arguments.push_back(nullptr);
    return std::pair{std::move(first), std::move(second)};
}

void printFigures(const Rounds& measured) {
    const double cpuRatio = measured.cpuRatios.empty() ? 0.0 : quantile(measured.cpuRatios, 0.5);
    std::printf("%.6f %.6f %.4f %.4f %.4f %.4f\n", quantile(measured.firstWall, 0.5),
                quantile(measured.secondWall, 0.5), quantile(measured.wallRatios, 0.5),
                quantile(measured.wallRatios, 0.25), quantile(measured.wallRatios, 0.75), cpuRatio);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        return usage();
    }
    const auto rounds = parseRounds(argv[1]);
    const auto commands = parseCommands({argv + 4, argv + argc}, argv[2], argv[3]);
    if (!rounds || !commands) {
        return usage();
    }
    const auto measured = runRounds(commands->first, commands->second, *rounds);
    if (!measured) {
        return 1;
    }
    printFigures(*measured);
    return 0;
}
