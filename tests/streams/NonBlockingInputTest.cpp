// Standard input left non-blocking by whoever shares it: before the player has typed anything, a
// read is refused for now. The game must wait for the line, not take the refusal for the end,
// and must take a line as soon as it is there, while the player's side stays open. And however
// the input arrives in pieces, white space before the first key is only white space.

#include "SpawnGame.hpp"
#include "WaitingCall.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int patienceMilliseconds = 30000;

const std::string menuHint = "Dr\x81"
                             "cke den entsprechenden Anfangsbuchstaben, um einen Men\x81"
                             "punkt auszuw\x84"
                             "hlen.\n";
const std::string farewell = "Du hast das Ulv verlassen!\n";
const std::string lastLineOfInfo = "3 Fliegen\n";

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The game as a process between two pipes: the test types into one and reads the screen from
// the other.
class GameOnPipes {
public:
    explicit GameOnPipes(bool nonBlockingInput) {
        int input[2];
        int output[2];
        EXPECT_EQ(pipe(input), 0);
        EXPECT_EQ(pipe(output), 0);
        if (nonBlockingInput) {
            fcntl(input[0], F_SETFL, fcntl(input[0], F_GETFL) | O_NONBLOCK);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        for (const int end : {input[0], input[1], output[0], output[1]}) {
            posix_spawn_file_actions_addclose(&actions, end);
        }
        // A game that quit too early must fail this test, not kill it with SIGPIPE; the game
        // itself keeps SIGPIPE's default.
        std::signal(SIGPIPE, SIG_IGN);
        game_ = spawnGame(actions);
        EXPECT_GT(game_, 0) << "the game did not start";
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        typing_ = input[1];
        screen_ = output[0];
    }

    ~GameOnPipes() {
        closeInput();
        close(screen_);
        if (game_ > 0 && status_ == -1) {
            kill(game_, SIGKILL);
            waitpid(game_, &status_, 0);
        }
    }

    GameOnPipes(const GameOnPipes&) = delete;
    GameOnPipes& operator=(const GameOnPipes&) = delete;
    GameOnPipes(GameOnPipes&&) = delete;
    GameOnPipes& operator=(GameOnPipes&&) = delete;

    void type(std::string_view typed) const {
        EXPECT_EQ(write(typing_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    }

    void closeInput() {
        if (typing_ >= 0) {
            close(typing_);
            typing_ = -1;
        }
    }

    // Reads the screen until `text` has been shown; false when it never is.
    bool waitToSee(const std::string& text) {
        while (shown_.find(text) == std::string::npos) {
            if (!readSome()) {
                return false;
            }
        }
        return true;
    }

    // Waits until the game sleeps in its wait for more input, which it only does once it has
    // read all that was typed: the write that typed it wakes the game before it returns. Also
    // true once the game has ended.
    [[nodiscard]] bool waitUntilItWaits() const {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds{patienceMilliseconds};
        while (!waiting::sleepWithoutTimeLimit(game_) && !hasEnded()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Reads the screen to its end and waits for the game's exit status.
    int finish() {
        while (readSome()) {
        }
        waitpid(game_, &status_, 0);
        return status_;
    }

    [[nodiscard]] const std::string& shown() const { return shown_; }

private:
    // Without reaping it: finish() still gets its status.
    [[nodiscard]] bool hasEnded() const {
        siginfo_t ending{};
        return waitid(P_PID, static_cast<id_t>(game_), &ending, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               ending.si_pid == game_;
    }

    bool readSome() {
        char chunk[4096];
        pollfd ready{screen_, POLLIN, 0};
        if (poll(&ready, 1, patienceMilliseconds) != 1) {
            return false;
        }
        const ssize_t got = read(screen_, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        shown_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    pid_t game_ = -1;
    int typing_ = -1;
    int screen_ = -1;
    int status_ = -1;
    std::string shown_;
};

bool endedNormally(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

TEST(NonBlockingInput, TheGameWaitsForTheFirstLine) {
    GameOnPipes game{true};
    ASSERT_TRUE(game.waitToSee(menuHint));
    // The game has found nothing typed yet.
    ASSERT_TRUE(game.waitUntilItWaits()) << "the game did not wait for the first line";
    game.type("e\n");
    game.closeInput();
    EXPECT_TRUE(endedNormally(game.finish()));
    EXPECT_NE(game.shown().find(farewell), std::string::npos)
        << "the game ended before the player typed";
}

// The player's side stays open, so the input never reports a hang-up: only its data can wake
// the game.
TEST(NonBlockingInput, TheGameTakesEachLineWhileThePlayerIsStillThere) {
    GameOnPipes game{true};
    ASSERT_TRUE(game.waitToSee(menuHint));
    game.type("i\n");
    ASSERT_TRUE(game.waitToSee(lastLineOfInfo)) << "the typed line was not read";
    game.type("e\n");
    ASSERT_TRUE(game.waitToSee(farewell)) << "the second line was not read";
    game.closeInput();
    EXPECT_TRUE(endedNormally(game.finish()));
}

// Every piece is its own read, so each starts a fresh input buffer; the first byte of each must
// be taken for what it is. A misread one shows the menu again or loses the key.
TEST(PiecewiseInput, WhiteSpaceBeforeTheFirstKeyIsSkippedWhateverThePieces) {
    for (const bool nonBlocking : {false, true}) {
        GameOnPipes game{nonBlocking};
        ASSERT_TRUE(game.waitToSee(menuHint));
        for (const std::string_view piece : {"\n", " \n", "\n\n", "\te\n"}) {
            game.type(piece);
            // The game reads the piece on its own before the next one arrives.
            ASSERT_TRUE(game.waitUntilItWaits()) << "non-blocking: " << nonBlocking;
        }
        game.closeInput();
        EXPECT_TRUE(endedNormally(game.finish()));
        EXPECT_EQ(countOf(game.shown(), menuHint), 1U) << "non-blocking: " << nonBlocking;
        EXPECT_EQ(countOf(game.shown(), farewell), 1U) << "non-blocking: " << nonBlocking;
    }
}

} // namespace
