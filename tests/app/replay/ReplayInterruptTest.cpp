// A replay that runs for an hour: a person at a terminal sees how far it has come, and stopping it
// with ^C or a kill leaves nothing of it behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One way to stop a replay: the signal sent, and whether standard error is a place where progress
// should show.
struct InterruptCase {
    const char* name;
    int signal;
    bool terminal;  // standard error is a terminal, else a file
};

void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.name; }

// The game started on a replay, with standard error on a new terminal or in a file, and its own
// temporary folder.
class ReplayProcess {
public:
    // Starts the game in a child process and returns without waiting for it; the test then watches
    // the terminal or the temporary folder to learn how far it has come.
    ReplayProcess(const fs::path& replay, const fs::path& temporary, bool terminal,
                  const fs::path& errors) {
        int errorFd = -1;
        if (terminal) {
            terminalFd = posix_openpt(O_RDWR | O_NOCTTY);
            // The other end of the terminal can be opened by its name only once access is granted
            // and the lock is lifted, so these two calls come before the open.
            grantpt(terminalFd);
            unlockpt(terminalFd);
            errorFd = open(ptsname(terminalFd), O_RDWR | O_NOCTTY);
        } else {
            errorFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        // Built before the fork, so that the child only has to pass on pointers to them.
        const std::string binary = PYRAMID_BINARY, replayFlag = "--replay", file = replay.string();
        pid = fork();
        if (pid == 0) {
            // Set in the child alone: the test's own environment stays as it was, and the replay's
            // folder is looked for in this one.
            setenv("TMPDIR", temporary.c_str(), 1);
            dup2(errorFd, STDERR_FILENO);
            // Standard input and output are no terminal in either kind of case, so the cases
            // differ in standard error alone.
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            execl(binary.c_str(), binary.c_str(), replayFlag.c_str(), file.c_str(), nullptr);
            // Reached only when execl fails. The child must not return into the test program, and
            // an ordinary exit fails the later check that a signal ended it.
            _exit(127);
        }
        // The child holds its own copy of this descriptor from the fork.
        close(errorFd);
    }
    ~ReplayProcess() {
        // A test that fails before Stop would otherwise leave the long replay running. After Stop
        // the process has been reaped and its number may belong to another, so it must not be
        // signalled again.
        if (pid > 0 && !waited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (terminalFd >= 0) close(terminalFd);
    }

    // What arrived on the terminal within the time, read until it holds text.
    bool TerminalShows(const std::string& text, std::chrono::seconds within) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        // The search covers everything read so far, since one read may bring only a part of the
        // text.
        while (shown.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{terminalFd, POLLIN, 0};
            // Waiting at most 100 ms at a time lets the loop look at the deadline again even when
            // the terminal stays silent.
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(terminalFd, buffer, sizeof buffer);
            if (got > 0) shown.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    // The status it ended with after the signal.
    int Stop(int signal) {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // Tells the destructor that there is nothing left to kill or reap.
        waited = true;
        if (terminalFd >= 0) TerminalShows("\r", std::chrono::seconds(0));
        return status;
    }
    const std::string& terminalText() const { return shown; }

private:
    pid_t pid = -1;
    int terminalFd = -1;
    bool waited = false;
    std::string shown;
};

bool HoldsAReplayFolder(const fs::path& temporary) {
    for (const auto& entry : fs::directory_iterator(temporary))
        if (entry.path().filename().string().starts_with("pyramid-replay-")) return true;
    return false;
}

class LongReplay : public testing::TestWithParam<InterruptCase> {};

TEST_P(LongReplay, ShowsItsProgressOnATerminalAndLeavesNothingWhenStopped) {
    const TempDir dir;
    const fs::path recorded = dir.path() / "short.replay";
    const ProgramRun session =
        Pyramid(dir,
                "--headless --seed 1 --data-dir " + Quoted(dir.path() / "data") + " --record " +
                    Quoted(recorded) + " --script -",
                "quit\n");
    ASSERT_EQ(session.exitCode, 0) << session.errors;
    const fs::path replay = dir.path() / "long.replay";
    // The header comes from a real recording, so the game takes the file as its own; the end step
    // is the largest 32-bit signed integer, far more than can be played before the signal arrives.
    WriteLines(replay, {FileLines(recorded).front(), R"({"step":2147483647,"end":true})"});
    const fs::path temporary = dir.path() / "tmp";
    // Made beforehand, because listing a folder that does not exist throws.
    fs::create_directories(temporary);

    ReplayProcess game(replay, temporary, GetParam().terminal, dir.path() / "errors.txt");
    if (GetParam().terminal) {
        EXPECT_TRUE(game.TerminalShows("of 2147483647", std::chrono::seconds(60)))
            << game.terminalText();
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!HoldsAReplayFolder(temporary) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the quiet second
    }
    // Without a folder at this moment, finding none after the signal would prove nothing.
    ASSERT_TRUE(HoldsAReplayFolder(temporary));
    const int status = game.Stop(GetParam().signal);
    // The process must die of the signal itself; cleaning up and then exiting with a code of its
    // own would not pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal) << status;
    EXPECT_TRUE(fs::is_empty(temporary)) << "the replay's folder was left behind";
    if (!GetParam().terminal) {
        std::ifstream errors(dir.path() / "errors.txt");
        const std::string said{std::istreambuf_iterator<char>(errors), {}};
        EXPECT_EQ(said.find("replaying"), std::string::npos) << "progress where nobody looks";
    }
}

INSTANTIATE_TEST_SUITE_P(Replay, LongReplay,
                         testing::Values(InterruptCase{"InterruptedAtATerminal", SIGINT, true},
                                         InterruptCase{"TerminatedAtATerminal", SIGTERM, true},
                                         InterruptCase{"InterruptedWithoutOne", SIGINT, false},
                                         InterruptCase{"TerminatedWithoutOne", SIGTERM, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
