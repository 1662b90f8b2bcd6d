#pragma once

// The built game on a pseudo-terminal of its own, driven like a player at a keyboard. Every wait
// has a deadline, so a game that hangs fails its test instead of stopping the suite.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <termios.h>

namespace pty {

using Clock = std::chrono::steady_clock;

// Generous: a shared machine may stall the game for seconds, and a wait that succeeds returns
// as soon as it does.
inline constexpr std::chrono::milliseconds patience{20000};

// How a run ended, as waitpid tells it.
struct Ending {
    bool bySignal = false;
    int code = 0; // the exit status, or the signal's number
};

bool operator==(const Ending& left, const Ending& right);
std::string describe(const Ending& ending);

// The fields that decide how the terminal behaves for the shell after the game.
bool sameModes(const termios& left, const termios& right);
bool isRaw(const termios& modes);

// How the game is started: its locale and further environment, job control, and the
// window's size (0 × 0: a terminal that reports no size, as a bare pseudo-terminal does).
struct Start {
    std::string lang = "C";
    bool jobControl = false;
    unsigned short columns = 0;
    unsigned short rows = 0;
    std::vector<std::string> environment{"TERM=xterm"};
    // Ignored from the start, as nohup or a script's `&` leaves them.
    std::vector<int> ignoredSignals{};
    // Standard input from a pipe that `type` feeds, while the game writes to the terminal.
    bool inputFromPipe = false;
    // Standard input from a second terminal, which `type` types into.
    bool inputFromAnotherTerminal = false;
    // With job control: one more process in the game's process group, as the rest of a
    // pipeline or a script's other commands would be, which notes every signal it receives.
    bool bystander = false;
};

class Terminal {
public:
    // Starts the game as the leader of a new session on a fresh pseudo-terminal. `jobControl`
    // puts a small shell-like parent between: the game runs in a foreground process group of
    // its own, so a stop key really stops it (a session leader's group is orphaned, and the
    // kernel discards stops for orphaned groups).
    Terminal(const std::string& lang, bool jobControl);
    explicit Terminal(const Start& start);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void type(std::string_view keys);
    // Closes the terminal's far end, as a closed window or a lost line does; the modes cannot be
    // read after that.
    void hangUp();
    // What another program on the same terminal would do with stty.
    void setModes(const termios& modes);
    // Gives the window a new size; the kernel tells the game with SIGWINCH.
    void resize(unsigned short columns, unsigned short rows);
    // Waits until the game waits for the player: it sleeps in a read of its input or a poll
    // without a time limit, its terminal is in a mode in which that read waits for a key or a
    // line, everything typed so far has reached it and everything it wrote has been read. Also
    // true once the game has ended, with all it wrote read.
    bool waitUntilWaiting();
    // The same, and false when the game ended instead: what a key, a signal or a resize that the
    // game must take in its stride leaves.
    bool keepsWaiting() { return waitUntilWaiting() && !hasEnded(); }
    bool ended() { return hasEnded(); }
    // Waits until `needle` appears in what the game wrote after the last `mark`.
    bool waitForOutput(std::string_view needle);
    void mark() { markedAt_ = output_.size(); }
    [[nodiscard]] std::string outputSinceMark() const { return output_.substr(markedAt_); }
    [[nodiscard]] const std::string& output() const { return output_; }

    [[nodiscard]] termios modes() const;
    // The modes the terminal had before the game started: what every ending must leave.
    [[nodiscard]] const termios& modesBeforeTheGame() const { return modesBeforeTheGame_; }
    bool waitForModes(bool raw);
    std::optional<Ending> waitForEnd();
    // What is left in the terminal's input queue that no one read.
    std::string unreadInput();

    [[nodiscard]] pid_t game() const { return game_; }
    // With job control: waits for the parent to report the game stopped or continued.
    bool waitForJobEvent(std::string_view event);
    // Every stop, continue and end the job-control parent reported, for failure messages.
    [[nodiscard]] const std::string& jobEvents() const { return jobLog_; }
    // The numbers of the signals the bystander has received so far, in the order it took them.
    std::vector<int> signalsTheBystanderReceived();

private:
    void drainOutput(std::chrono::milliseconds wait);
    void readRemainingOutput();
    void handTypedKeysToTheGame();
    [[nodiscard]] bool readsInAWaitingMode(bool inARead) const;
    bool hasEnded();
    template <typename Condition> bool waitUntil(Condition condition);
    void readJobEvents(std::chrono::milliseconds wait);
    [[nodiscard]] pid_t bystander() const;

    int master_ = -1;
    int typedPipe_ = -1; // where `type` writes when standard input is a pipe or another terminal
    int slave_ = -1;     // kept open by the test to read the modes after the game is gone
    // The terminal the game reads from, to read its modes: the slave, or the second terminal's;
    // -1 for a pipe.
    int inputTerminal_ = -1;
    int jobEvents_ = -1;
    pid_t child_ = -1;
    pid_t game_ = -1;
    termios modesBeforeTheGame_{};
    std::string output_;
    std::size_t markedAt_ = 0;
    std::string jobLog_;
    std::size_t jobEventsSeen_ = 0;
    std::optional<Ending> ending_;
};

// The game with standard input and output on pipes, fed `input` and read to its end.
std::string playOnPipes(const Start& start, std::string_view input);

// The first line the game writes after `text` when `input` is played on pipes, in UTF-8 as a
// terminal shows it: what an answer makes the game say, whatever its wording.
std::string lineAfterOnPipes(const Start& start, std::string_view input, std::string_view text);

// Code-page-850 bytes with the seven letters in UTF-8, as a UTF-8 terminal shows them.
std::string utf8FromCp850(std::string_view cp850);

} // namespace pty
