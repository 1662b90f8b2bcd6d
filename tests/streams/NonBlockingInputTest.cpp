// Standard input left non-blocking by whoever shares it: before the player has typed anything, a
// read is refused for now. The game must wait for the line, not take the refusal for the end.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr int patienceMilliseconds = 30000;

std::string readToEnd(int pipeEnd) {
    std::string bytes;
    char chunk[4096];
    pollfd ready{pipeEnd, POLLIN, 0};
    while (poll(&ready, 1, patienceMilliseconds) == 1) {
        const ssize_t got = read(pipeEnd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

TEST(NonBlockingInput, TheGameWaitsForTheFirstLine) {
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    fcntl(input[0], F_SETFL, fcntl(input[0], F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    for (const int end : {input[0], input[1], output[0], output[1]}) {
        posix_spawn_file_actions_addclose(&actions, end);
    }
    // A game that quit too early must fail this test, not kill it with SIGPIPE; the game itself
    // keeps SIGPIPE's default.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char* const arguments[] = {const_cast<char*>(ULV_BINARY), nullptr};
    pid_t game = -1;
    ASSERT_EQ(posix_spawn(&game, ULV_BINARY, &actions, &attributes, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(output[1]);

    // Long enough for the game to reach the menu and find nothing typed yet.
    std::this_thread::sleep_for(300ms);
    constexpr std::string_view typed = "e\n";
    EXPECT_EQ(write(input[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    close(input[1]);
    const std::string shown = readToEnd(output[0]);
    close(output[0]);
    int status = -1;
    waitpid(game, &status, 0);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(shown.find("Du hast das Ulv verlassen!\n"), std::string::npos)
        << "the game ended before the player typed";
}

} // namespace
