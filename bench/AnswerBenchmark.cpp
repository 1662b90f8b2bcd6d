// The in-process cost of one answer in the town. The whole-process figures cannot tell the
// game's own work from the cost of the writes; here the same session runs into memory, into
// /dev/null, and as bare writes of the very same lines, so the difference is the game itself.

#include "Ulv.hpp"
#include "console/Console.hpp"
#include "state/Hero.hpp"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Into the town, in and out of the merchant `visits` times, then on through the temple.
std::string townSession(std::int64_t visits) {
    std::string typed = "s\nAnna\n2\n3\n1\n5\n2\n";
    for (std::int64_t visit = 0; visit < visits; ++visit) {
        typed += "1\n4\n";
    }
    typed += "4\n2\n";
    return typed;
}

// Reads the typed answers where they lie, so no copy of a long session is timed.
class MemoryInput final : public std::streambuf {
public:
    explicit MemoryInput(std::string& typed) {
        setg(typed.data(), typed.data(), typed.data() + typed.size());
    }
};

class NoKeyboard final : public console::KeySource {
public:
    void waitForKey() override {}
};

// Counts the bytes, so the compiler cannot drop the work that produced them.
class CountingSink final : public console::OutputSink {
public:
    void write(std::string_view bytes) override { byteCount_ += bytes.size(); }
    [[nodiscard]] std::size_t byteCount() const { return byteCount_; }

private:
    std::size_t byteCount_ = 0;
};

class RecordingSink final : public console::OutputSink {
public:
    void write(std::string_view bytes) override { writes_.emplace_back(bytes); }
    [[nodiscard]] const std::vector<std::string>& writes() const { return writes_; }

private:
    std::vector<std::string> writes_;
};

// One write(2) per finished line, as the real standard output does.
class DevNullSink final : public console::OutputSink {
public:
    DevNullSink() : devNull_{open("/dev/null", O_WRONLY)} {}
    ~DevNullSink() override { close(devNull_); }
    DevNullSink(const DevNullSink&) = delete;
    DevNullSink& operator=(const DevNullSink&) = delete;
    DevNullSink(DevNullSink&&) = delete;
    DevNullSink& operator=(DevNullSink&&) = delete;

    // /dev/null takes every byte: a short write means the measurement is of something else.
    void write(std::string_view bytes) override {
        if (::write(devNull_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::abort();
        }
    }

private:
    int devNull_;
};

void playSession(std::string& typed, console::OutputSink& sink) {
    MemoryInput typedAhead{typed};
    NoKeyboard keys;
    console::Console console{typedAhead, sink, keys, console::Encoding::cp850};
    Hero hero;
    playUlv(console, hero);
}

void reportPerAnswer(benchmark::State& state, std::int64_t answers) {
    state.counters["per_answer"] = benchmark::Counter(
        static_cast<double>(answers),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void townSessionInMemory(benchmark::State& state) {
    const std::int64_t answers = state.range(0);
    std::string typed = townSession(answers / 2);
    for (auto _ : state) {
        CountingSink screen;
        playSession(typed, screen);
        benchmark::DoNotOptimize(screen.byteCount());
    }
    reportPerAnswer(state, answers);
}

void townSessionToDevNull(benchmark::State& state) {
    const std::int64_t answers = state.range(0);
    std::string typed = townSession(answers / 2);
    for (auto _ : state) {
        DevNullSink screen;
        playSession(typed, screen);
    }
    reportPerAnswer(state, answers);
}

// The floor of the one above: the game's own writes, replayed without the game.
void sameWritesToDevNull(benchmark::State& state) {
    const std::int64_t answers = state.range(0);
    std::string typed = townSession(answers / 2);
    RecordingSink recording;
    playSession(typed, recording);
    for (auto _ : state) {
        DevNullSink screen;
        for (const std::string& bytes : recording.writes()) {
            screen.write(bytes);
        }
    }
    reportPerAnswer(state, answers);
}

BENCHMARK(townSessionInMemory)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(townSessionToDevNull)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(sameWritesToDevNull)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
