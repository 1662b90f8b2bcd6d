// Standard output left non-blocking by whoever shares it: when the reader is slower than the
// game, the pipe fills and a write is refused for now. The game must wait and go on, not take
// the full pipe for a reader that has gone; and when the reader does go while the game waits,
// the game must end as if the player had gone, not wait or try again without end.

#include "SpawnGame.hpp"
#include "WaitingCall.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto patience = 30s;

// Showing the info screen again and again prints far more than a pipe holds.
std::string inputFileOfInfoKeys() {
    char path[] = "/tmp/ulv-nonblocking-XXXXXX";
    const int file = mkstemp(path);
    const std::string keys(4000, 'i');
    EXPECT_EQ(write(file, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    close(file);
    return path;
}

struct GameRun {
    int status = -1;
    std::string output;
};

bool waitForExit(pid_t game, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (waitpid(game, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Lets the game fill the pipe before a byte is read, so that it surely meets a refused write:
// the pipe is within one line of its capacity and the game sleeps, in a write that blocks or in
// its wait for room, or the game has ended trying.
void waitUntilThePipeIsFull(int pipeEnd, pid_t game) {
    const int nearlyFull = fcntl(pipeEnd, F_GETPIPE_SZ) - PIPE_BUF;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int pending = 0;
    while (std::chrono::steady_clock::now() < deadline && ioctl(pipeEnd, FIONREAD, &pending) == 0 &&
           (pending < nearlyFull || !waiting::sleepsInterruptibly(game))) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG | WNOWAIT) == game) {
            return;
        }
        std::this_thread::sleep_for(1ms);
    }
}

std::string readToEnd(int pipeEnd) {
    std::string bytes;
    char chunk[65536];
    pollfd ready{pipeEnd, POLLIN, 0};
    while (poll(&ready, 1, static_cast<int>(patience / 1ms)) == 1) {
        const ssize_t got = read(pipeEnd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

enum class Reader { readsToTheEnd, leavesWhenThePipeIsFull };

GameRun play(const std::string& inputPath, bool nonBlocking,
             Reader reader = Reader::readsToTheEnd) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    if (nonBlocking) {
        fcntl(pipeEnds[1], F_SETFL, fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const pid_t game = spawnGame(actions);
    EXPECT_GT(game, 0) << "the game did not start";
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);

    GameRun run;
    waitUntilThePipeIsFull(pipeEnds[0], game);
    if (reader == Reader::readsToTheEnd) {
        run.output = readToEnd(pipeEnds[0]);
    }
    close(pipeEnds[0]);
    EXPECT_TRUE(waitForExit(game, run.status)) << "the game did not end";
    return run;
}

TEST(NonBlockingOutput, AFullPipeMakesTheGameWaitNotQuit) {
    const std::string input = inputFileOfInfoKeys();
    const GameRun blocking = play(input, false);
    const GameRun nonBlocking = play(input, true);
    std::remove(input.c_str());

    ASSERT_TRUE(WIFEXITED(blocking.status) && WEXITSTATUS(blocking.status) == 0);
    ASSERT_GT(blocking.output.size(), 1000000U) << "too little output to fill a pipe";
    EXPECT_TRUE(WIFEXITED(nonBlocking.status) && WEXITSTATUS(nonBlocking.status) == 0);
    EXPECT_EQ(nonBlocking.output.size(), blocking.output.size());
    EXPECT_TRUE(nonBlocking.output == blocking.output);
}

// The game waits for room in the pipe when its reader leaves, then writes again and learns
// the reader has gone as with a blocking pipe: SIGPIPE's default ends it, quietly, as a shell
// pipeline expects. A game waiting for ever, or ending as if its output had arrived, is wrong.
TEST(NonBlockingOutput, AReaderLeavingAFullPipeEndsTheGameAsWithABlockingPipe) {
    const std::string input = inputFileOfInfoKeys();
    const GameRun run = play(input, true, Reader::leavesWhenThePipeIsFull);
    std::remove(input.c_str());

    ASSERT_TRUE(WIFSIGNALED(run.status)) << "ended with status " << WEXITSTATUS(run.status);
    EXPECT_EQ(WTERMSIG(run.status), SIGPIPE);
}

} // namespace
