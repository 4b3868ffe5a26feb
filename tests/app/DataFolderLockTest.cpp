/*
 * Checks that one data folder serves one running game at a time, and what the game does when the
 * lock file cannot be taken. The first test uses DataFolderLock directly inside this process; the
 * others start the real binary. RunningGame keeps a game alive over two pipes while RunAnother
 * starts a second one on the same folder, and the saved files are compared before and after. The
 * UntakableLock cases first save a game, then put a link or a folder where the lock file was and
 * play again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/os/DataFolderLock.h"
#include "support/DriverRun.h"
#include "support/ShellRun.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one
// compare equal.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The real binary on a data folder, kept running and fed driver lines one at a time.
class RunningGame {
public:
    // Makes one pipe for each direction, forks, and runs the game in the child with its standard
    // input and output on the pipes. If a pipe cannot be made, pid and input stay -1 and Send
    // returns an empty string.
    explicit RunningGame(const std::filesystem::path& dataDir) {
        int toGame[2];
        int fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid = fork();
        if (pid == 0) {
            // dup2 makes copies on the standard descriptors, so the originals can be closed below
            // without cutting the game off.
            dup2(toGame[0], STDIN_FILENO);
            dup2(fromGame[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            // The child must let go of toGame[1] in particular. If it kept a writing end of its
            // own input, it would never see end of file when Quit closes the parent's end.
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], quiet}) close(fd);
            execl(PYRAMID_BINARY, PYRAMID_BINARY, "--headless", "--seed", "1", "--data-dir",
                  dataDir.c_str(), "--script", "-", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and buffered output that
            // the child inherited from the test program, which would otherwise run or appear
            // twice.
            _exit(127);
        }
        // The parent drops the child's ends, so that fgets sees end of file if the game dies
        // instead of waiting on a pipe this process still holds open.
        close(toGame[0]);
        close(fromGame[1]);
        input = toGame[1];
        output = fdopen(fromGame[0], "r");
    }
    // Ends a game that a failed ASSERT left running. The test on pid matters: Quit and Kill set it
    // to -1, and kill(-1, SIGKILL) would signal every process this user may signal.
    ~RunningGame() {
        if (pid > 0) Kill();
        if (output) fclose(output);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // The reply line to one command.
    std::string Send(const std::string& line) {
        // The newline ends the command. Sending one line and then reading one line keeps commands
        // and replies in step.
        const std::string command = line + "\n";
        if (write(input, command.data(), command.size()) != static_cast<ssize_t>(command.size()))
            return {};
        // fgets stops after a newline or 65535 characters, so a reply has to fit in here, or its
        // rest would be taken for the next reply. End of file gives an empty string.
        char reply[1 << 16];
        return output && fgets(reply, sizeof reply, output) ? reply : "";
    }
    // Ends the script as a closed terminal would; returns the exit status.
    int Quit() {
        // This is the last writing end, so the game reads end of file; waitpid then blocks until
        // it has exited. The result is a raw wait status, to be read with WIFEXITED and
        // WEXITSTATUS.
        close(input);
        input = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    void Kill() {
        if (input >= 0) close(input);
        input = -1;
        // SIGKILL leaves the game no chance to clean up. Waiting for it afterwards makes sure the
        // process is gone before another game is started.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    pid_t pid = -1;

private:
    int input = -1;
    FILE* output = nullptr;
};

// Its output is stdout and stderr together.
ShellRun RunAnother(const std::filesystem::path& dataDir) {
    // The folder stands between single quotes, so its path must not contain one. The quoted 'EOF'
    // keeps the shell from expanding anything in the script, which is the one command state.
    return RunShell(std::string(PYRAMID_BINARY) + " --headless --seed 1 --data-dir '" +
                    dataDir.string() + "' --script - 2>&1 <<'EOF'\nstate\nEOF");
}

}  // namespace

TEST(DataFolderLock, IsHeldByOneHolderAtATimeAndNamesItToTheNext) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "game.lock";
    {
        DataFolderLock first(file);
        ASSERT_TRUE(first.Held());
        // Both locks belong to this one process. Plain fcntl record locks are owned by the process
        // and would let the second in, so the lock must tell two holders apart even here.
        DataFolderLock second(file);
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(second.Holder(), getpid());
    }
    // Both earlier objects are gone at the end of the block, so the file must be free again.
    DataFolderLock afterwards(file);
    EXPECT_TRUE(afterwards.Held()) << "released with its holder";
}

// Two games on one folder would each save over the other's turns.
TEST(DataFolderLock, ASecondGameOnTheSameFolderSaysWhoHoldsItAndTouchesNothing) {
    // Run for both endings, since the folder must become free after a kill just as after a normal
    // end.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the first is killed" : "the first quits");
        TempDir dir;
        RunningGame first(dir.path());
        // Waiting for the reply also orders the two games: the first is up and has played before
        // the second starts.
        ASSERT_NE(first.Send("advance 2").find("\"ok\":true"), std::string::npos);
        const std::string prefs = ReadBytes(dir.path() / "prefs.sqlite");
        const std::string events = ReadBytes(dir.path() / "analytics.jsonl");

        const ShellRun refused = RunAnother(dir.path());
        EXPECT_NE(refused.exitCode, 0);
        // execl keeps the process number, so the pid from fork is the one the message must name.
        const std::string message = "another pyramid (pid " + std::to_string(first.pid) +
                                    ") is using " + dir.path().string();
        EXPECT_NE(refused.output.find(message), std::string::npos) << refused.output;
        EXPECT_EQ(refused.output.find("\"ok\""), std::string::npos) << "no script ran";
        EXPECT_TRUE(ReadBytes(dir.path() / "prefs.sqlite") == prefs);
        EXPECT_TRUE(ReadBytes(dir.path() / "analytics.jsonl") == events);

        EXPECT_NE(first.Send("state").find("\"ok\":true"), std::string::npos) << "plays on";
        // The first game has to be gone in either branch before the next one starts on the folder.
        if (killed) {
            first.Kill();
        } else {
            const int status = first.Quit();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const ShellRun next = RunAnother(dir.path());
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_NE(next.output.find("\"ok\":true"), std::string::npos) << next.output;
    }
}

namespace {

struct UntakableLockCase {
    const char* name;
    // Puts something in place of the lock file; returns the file whose bytes must not change.
    std::filesystem::path (*make)(const std::filesystem::path& lockFile);
};

void PrintTo(const UntakableLockCase& c, std::ostream* out) { *out << c.name; }

class UntakableLock : public testing::TestWithParam<UntakableLockCase> {};

// With the lock at data/pyramid.lock, going up two levels puts the target beside the data folder,
// not in it.
std::filesystem::path LinkToAFile(const std::filesystem::path& lockFile) {
    const std::filesystem::path target = lockFile.parent_path().parent_path() / "notes.txt";
    std::ofstream(target) << "the player's own notes\n";
    std::filesystem::create_symlink(target, lockFile);
    return target;
}

// Opening such a link with the flag to create a file would create its target, so the target's
// absence afterwards is what gets checked.
std::filesystem::path DanglingLink(const std::filesystem::path& lockFile) {
    const std::filesystem::path target = lockFile.parent_path().parent_path() / "nothing-here";
    std::filesystem::create_symlink(target, lockFile);
    return target;
}

// Returns an empty path, because there is no file whose bytes could be watched.
std::filesystem::path AFolder(const std::filesystem::path& lockFile) {
    std::filesystem::create_directory(lockFile);
    return {};
}

}  // namespace

// A lock file that cannot be taken (a folder in its place, a link) does not guard the folder: the
// game reads the saved game and plays it in memory, says so, and writes nothing of the store,
// since another game may be writing it; a link's target is never opened for writing.
TEST_P(UntakableLock, PlaysTheSavedGameInMemoryAndWritesNothingOfTheStore) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::create_directories(data);
    // A normal run first, to leave a store with Collectable at 5000.
    ASSERT_EQ(
        RunShell(std::string(PYRAMID_BINARY) + " --headless --seed 1 --data-dir '" + data.string() +
                 "' --script - >/dev/null 2>&1 <<'EOF'\nuntil idle within 10\n"
                 "set-pref Collectable int 5000\nquit\nEOF")
            .exitCode,
        0);
    const std::filesystem::path lockFile = data / "pyramid.lock";
    // The run above may have left the lock file, and a link cannot be created over an existing
    // name.
    std::filesystem::remove(lockFile);
    const std::filesystem::path untouched = GetParam().make(lockFile);
    // Tells the three cases apart: a target with bytes to compare, a target that must stay
    // missing, or an empty path with nothing to check.
    const bool targetThere = !untouched.empty() && std::filesystem::exists(untouched);
    const std::string targetBytes = targetThere ? ReadBytes(untouched) : "";
    const std::string store = ReadBytes(data / "prefs.sqlite");

    const ShellRun run =
        RunShell(std::string(PYRAMID_BINARY) + " --headless --seed 1 --data-dir '" + data.string() +
                 "' --script - 2>&1 <<'EOF'\n" +
                 "set-pref IsLeaderboardTutorialShown bool true\n"
                 "until idle within 10\npress StartGame\nuntil idle within 60\n"
                 "prefs\nquit\nEOF");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress is not being saved"), std::string::npos) << run.output;
    // The output mixes replies with messages on standard error, so the last prefs reply is looked
    // up and cut out up to its newline before parsing.
    const std::size_t prefsReply = run.output.rfind("{\"ok\":true,\"prefs\"");
    ASSERT_NE(prefsReply, std::string::npos) << run.output;
    // The final false turns exceptions off: bad text gives a discarded value instead of a throw.
    const auto played = nlohmann::json::parse(
        run.output.substr(prefsReply, run.output.find('\n', prefsReply) - prefsReply), nullptr,
        false);
    // More than 5000 needs both halves: the saved amount was read, and the turn added to it in
    // memory.
    EXPECT_GT(played["prefs"]["Collectable"]["value"].get<int>(), 5000)
        << "the saved coins and the turn's";
    EXPECT_TRUE(ReadBytes(data / "prefs.sqlite") == store) << "the store is not written";
    if (targetThere) EXPECT_TRUE(ReadBytes(untouched) == targetBytes);
    if (!untouched.empty() && !targetThere) EXPECT_FALSE(std::filesystem::exists(untouched));
    // A fresh run on the folder still finds 5000, so the gains of the run in memory did not reach
    // the store.
    const DriverRun after = RunDriver(data, "prefs\n");
    EXPECT_EQ(after.replies.back()["prefs"]["Collectable"]["value"], 5000);
}

INSTANTIATE_TEST_SUITE_P(Troubles, UntakableLock,
                         testing::Values(UntakableLockCase{"LinkToAFile", LinkToAFile},
                                         UntakableLockCase{"DanglingLink", DanglingLink},
                                         UntakableLockCase{"AFolder", AFolder}),
                         [](const auto& info) { return std::string(info.param.name); });
