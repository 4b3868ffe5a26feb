/*
 * Checks tune runs from end to end by starting the real game binary and reading the folders, exit
 * codes and messages it leaves. One group of tests plays a run whole and in shards, merges the
 * shards and compares the files. Another looks at the workers: one is run by hand with a JSON job,
 * one is killed under a running parent, and one is frozen under a pool living in the test process.
 * The last group plays its shards once, spoils a copy per case and expects the merge to be
 * refused. Paths reach the shell through Quoted, and files come back through FileText or
 * TuneRunFolder::Read.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/bot/AutoplayStyle.h"
#include "app/tune/report/TuneCsv.h"
#include "app/tune/report/TuneReport.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/run/TunePool.h"
#include "app/tune/run/TuneProgress.h"
#include "app/tune/run/TuneRunFolder.h"
#include "platform/os/ChildProcess.h"
#include "support/ShellRun.h"
#include "support/TempDir.h"

namespace {

// Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "'" + string when optimising.
std::string Quoted(const std::filesystem::path& path) {
    // Nothing inside the path is escaped, so it must hold no single quote of its own. Spaces and
    // dollar signs are kept literal by the quotes.
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// A file that cannot be opened reads as an empty string, the same as an empty file. Comparing two
// missing files would therefore succeed, so a caller that needs the file to exist must check for
// that itself.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The binary's flags to play two configurations, four players, twenty turns.
std::string TwoConfigs(const std::filesystem::path& dir) {
    // The output folder is left out on purpose of the flags: each caller appends its own --out,
    // and --shard and --jobs where it needs them.
    return std::string(PYRAMID_BINARY) + " --tune " + Quoted(dir / "default.json") + " --against " +
           Quoted(dir / "halved.json") + " --players 4 --turns 20";
}

// The test framework builds a new fixture for each test, so each one has its own folder with two
// configurations: one that overrides nothing and one that overrides a single price.
class TuneRuns : public testing::Test {
protected:
    TuneRuns() {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // fully written before a test starts the binary.
        std::ofstream(dir.path() / "default.json") << "{}";
        std::ofstream(dir.path() / "halved.json") << R"({"ball_count_start_price": 250})";
    }
    TempDir dir;
};

// Debian's GNU parallel, not the program of the same name in moreutils.
bool HasGnuParallel() {
    // If no such program is installed, the shell's complaint goes to /dev/null and the output
    // lacks the words looked for, so the answer is false, as it is for another program of that
    // name.
    return RunShell("parallel --version 2>/dev/null").output.find("GNU parallel") !=
           std::string::npos;
}

// Four machines' worth of shards, run here through GNU parallel as the README runs them over
// several hosts, merge into the report the whole run writes, byte for byte; a merge short of a
// shard is refused.
TEST_F(TuneRuns, FourShardsThroughGnuParallelMergeIntoTheWholeRunByteForByte) {
    if (!HasGnuParallel())
        GTEST_SKIP() << "GNU parallel is not installed: tools/install-deps.sh --with-test-tools";
    const std::filesystem::path& d = dir.path();
    // The run played whole is the reference that the merged folder is compared with further down.
    ASSERT_EQ(RunShell(TwoConfigs(d) + " --out " + Quoted(d / "whole") + " 2>/dev/null").exitCode,
              0);
    // GNU parallel puts each of 1 to 4 in place of {}, so the second job plays --shard 2/4 into
    // the folder shard2. With --halt now,fail=1 the first failing shard stops the others and makes
    // the exit code nonzero, which ends the test here.
    ASSERT_EQ(RunShell("parallel --will-cite --halt now,fail=1 -j 4 " + TwoConfigs(d) +
                       " --shard {}/4 --jobs 1 --out " + Quoted(d / "shard{}") +
                       " ::: 1 2 3 4 2>/dev/null")
                  .exitCode,
              0);
    std::string shards;
    for (const char* shard : {"shard1", "shard2", "shard3", "shard4"}) {
        // A shard holds only part of the players, so it must leave no report that could be taken
        // for the run's.
        EXPECT_FALSE(std::filesystem::exists(d / shard / TuneReport::reportFile)) << shard;
        // The space comes before each folder because the list is appended directly to the
        // --tune-merge flag.
        shards += ' ';
        shards += Quoted(d / shard);
    }
    ASSERT_EQ(RunShell(std::string(PYRAMID_BINARY) + " --tune-merge" + shards + " --out " +
                       Quoted(d / "merged") + " 2>/dev/null")
                  .exitCode,
              0);

    for (const char* file : {TuneReport::reportFile, TuneReport::seriesFile,
                             TuneRunFolder::playersFile, TuneRunFolder::configsFile}) {
        const std::string whole = FileText(d / "whole" / file);
        // Without this check, a file missing from both folders would count as equal, since
        // FileText gives an empty string for each.
        EXPECT_FALSE(whole.empty()) << file;
        // Comparing inside EXPECT_TRUE makes a failure print the file's name instead of the full
        // text of both files.
        EXPECT_TRUE(whole == FileText(d / "merged" / file)) << file << " differs";
    }
    const TuneResults results = TuneRunFolder::Read(d / "whole").results;
    ASSERT_EQ(results.Configs().size(), 2u);
    for (const TuneConfig& config : results.Configs()) {
        ASSERT_EQ(config.players.size(), 4u) << config.name;
        // Twenty turns give 21 samples, because the state before the first turn is recorded as
        // turn 0.
        for (const TunePlayer& player : config.players)
            EXPECT_EQ(player.samples.size(), 21u) << config.name << " " << player.seed;
    }

    // Shard 3 is left out here. Standard error is joined to the output so that the refusal can be
    // searched for its message.
    const ShellRun short3 =
        RunShell(std::string(PYRAMID_BINARY) + " --tune-merge " + Quoted(d / "shard1") + " " +
                 Quoted(d / "shard2") + " " + Quoted(d / "shard4") + " --out " +
                 Quoted(d / "short") + " 2>&1");
    EXPECT_EQ(short3.exitCode, 2);
    EXPECT_NE(short3.output.find("shard 3/4 is missing: none of the folders holds it"),
              std::string::npos)
        << short3.output;
}

// A sweep plays a configuration per value, and its shards merge into the whole sweep's report
// as a pair's do, the swept key carried by each shard.
TEST_F(TuneRuns, ASweepsShardsMergeIntoTheWholeSweep) {
    const std::filesystem::path& d = dir.path();
    // The two swept values take the place of a second configuration file, so this run also has two
    // configurations, with two players each.
    const std::string sweep = std::string(PYRAMID_BINARY) + " --tune " +
                              Quoted(d / "default.json") +
                              " --sweep ball_count_start_price=100,400 --players 2 --turns 3";
    ASSERT_EQ(RunShell(sweep + " --out " + Quoted(d / "whole") + " 2>/dev/null").exitCode, 0);
    for (const char* shard : {"1", "2"})
        ASSERT_EQ(RunShell(sweep + " --shard " + shard + "/2 --out " +
                           Quoted(d / ("shard" + std::string(shard))) + " 2>/dev/null")
                      .exitCode,
                  0);
    // The shards are handed over in reverse order, so the comparison below also shows that the
    // merged files do not depend on the order of the folders.
    ASSERT_EQ(RunShell(std::string(PYRAMID_BINARY) + " --tune-merge " + Quoted(d / "shard2") + " " +
                       Quoted(d / "shard1") + " --out " + Quoted(d / "merged") + " 2>/dev/null")
                  .exitCode,
              0);
    for (const char* file : {TuneReport::reportFile, TuneRunFolder::configsFile})
        EXPECT_TRUE(FileText(d / "whole" / file) == FileText(d / "merged" / file)) << file;
    const std::string report = FileText(d / "merged" / TuneReport::reportFile);
    EXPECT_NE(report.find("Response to <code>ball_count_start_price</code>"), std::string::npos);
    const TuneRunFolder::Contents merged = TuneRunFolder::Read(d / "merged");
    EXPECT_EQ(merged.shape.sweepKey, "ball_count_start_price");
    ASSERT_EQ(merged.results.Configs().size(), 2u);
    // Configurations follow the order of the swept values: index 0 is the price of 100 and index 1
    // the price of 400, each named as key=value.
    EXPECT_EQ(merged.results.Configs()[1].name, "ball_count_start_price=400");
    EXPECT_EQ(merged.results.Configs()[1].remoteValues["ball_count_start_price"], 400);
}

// One player in a worker of its own: the state before the first turn at 0 s, then every turn,
// the last one where the bot playing the same turns on a saved game ends. Nothing is written:
// not into the working folder, not into the user's data folder.
TEST_F(TuneRuns, AWorkerPlaysOnePlayerInMemoryAndReportsEveryTurn) {
    // This one empty folder serves as working folder, HOME and XDG_DATA_HOME at once, so a file
    // written to any of them shows up in the is_empty check after the worker ends.
    const std::filesystem::path home = dir.path() / "home";
    std::filesystem::create_directories(home);
    const nlohmann::json job = {{"config", "cheap.json"},
                                {"remoteValues", {{"ball_count_start_price", 40}}},
                                {"seed", 2},
                                {"turns", 12},
                                {"style", "save-for-ball-count"}};
    // The job travels as one argument in single quotes, so its JSON must not contain a single
    // quote.
    const ShellRun worker = RunShell("cd " + Quoted(home) + " && HOME=" + Quoted(home) +
                                     " XDG_DATA_HOME=" + Quoted(home) + " " + PYRAMID_BINARY +
                                     " --tune-worker '" + job.dump() + "'");
    ASSERT_EQ(worker.exitCode, 0) << worker.output;
    EXPECT_TRUE(std::filesystem::is_empty(home));

    TuneResults results;
    // The configuration is added under the name the job carries before the rows are read, so that
    // the worker's rows find it in the results.
    results.AddConfig("cheap.json", nlohmann::json::object());
    TuneCsv::Read(worker.output, "the worker's output", results);
    ASSERT_EQ(results.Configs()[0].players.size(), 1u);
    const TunePlayer& player = results.Configs()[0].players[0];
    EXPECT_EQ(player.seed, 2);
    EXPECT_EQ(player.style, "save-for-ball-count");
    // Twelve turns plus the state before the first one make 13 samples.
    ASSERT_EQ(player.samples.size(), 13u);
    const TuneSample& first = player.samples.front();
    EXPECT_EQ(first.turn, 0);
    EXPECT_EQ(first.seconds, 0);
    EXPECT_EQ(first.metrics.coins, 0);
    EXPECT_EQ(first.metrics.ballCountLevel, 1);
    EXPECT_EQ(first.metrics.levelsCompleted, 0);
    // The loop starts at 1 because each sample is compared with the one before it: turn numbers
    // must have no gaps, and time must strictly grow.
    for (std::size_t turn = 1; turn < player.samples.size(); ++turn) {
        EXPECT_EQ(player.samples[turn].turn, static_cast<int>(turn));
        EXPECT_GT(player.samples[turn].seconds, player.samples[turn - 1].seconds) << turn;
    }

    // The same seed, style, turn count and price are now played by the ordinary headless bot on a
    // saved game. Its summary gives independent figures for the worker's last sample.
    const std::filesystem::path saved = dir.path() / "saved";
    std::filesystem::create_directories(saved);
    std::ofstream(saved / "remote_config.json") << job["remoteValues"].dump();
    // Standard error is dropped so that the output holds nothing but the JSON parsed below.
    const ShellRun bot =
        RunShell(std::string(PYRAMID_BINARY) + " --headless --seed 2 --data-dir " + Quoted(saved) +
                 " --autoplay 12 --style save-for-ball-count 2>/dev/null");
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    const nlohmann::json summary = nlohmann::json::parse(bot.output);
    const TuneMetrics& last = player.samples.back().metrics;
    EXPECT_EQ(last.coins, summary["coins"].get<int>());
    EXPECT_EQ(last.ballCountLevel, summary["upgrades"]["ballCount"].get<int>());
    // Level 1 is where the player starts, so a higher level shows that upgrades were really bought
    // and that the comparison is not between two untouched states.
    EXPECT_GT(last.ballCountLevel, 1) << "cheap ball counts are what this saver buys";
    EXPECT_EQ(last.ballDamageLevel, summary["upgrades"]["ballDamage"].get<int>());
    EXPECT_EQ(last.incomeLevel, summary["upgrades"]["income"].get<int>());
    EXPECT_EQ(last.levelsCompleted, summary["levelsCompleted"].get<int>());
    EXPECT_EQ(last.rows, summary["rows"]["TotalRowNumber"].get<int>());
    // The loading before the first turn is no play.
    EXPECT_LT(player.samples.back().seconds, summary["simulatedSeconds"].get<double>());
}

// Lists the child processes that the main thread of pid has started, since on Linux the main
// thread's id equals the process id. For pid 50 the file is /proc/50/task/50/children. If the
// process is gone or the file cannot be opened, the list is empty.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    const std::string file =
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    std::ifstream in(file);
    std::vector<pid_t> children;
    for (pid_t child = 0; in >> child;) children.push_back(child);
    return children;
}

// A worker that dies ends the run at once: exit code 1, a line that names the player, no
// worker left behind and no report that would pass for the run's, not even an earlier run's
// whole one in the folder it was forced to write into.
TEST_F(TuneRuns, AWorkerThatDiesStopsTheRunAndLeavesNoWorkerBehind) {
    // A complete earlier run fills the folder first, so the checks at the end can tell whether the
    // failed run removed those files or left them to pass for its own.
    const std::filesystem::path out = dir.path() / "out";
    ASSERT_EQ(RunShell(TwoConfigs(dir.path()) + " --out " + Quoted(out) + " 2>/dev/null").exitCode,
              0);
    std::string error;
    // With 100000 turns per player the workers should still be busy when one is killed, and
    // --force lets the run write into the folder that is already filled.
    const std::unique_ptr<ChildProcess> run = ChildProcess::Start(
        PYRAMID_BINARY,
        {"pyramid", "--tune", (dir.path() / "default.json").string(), "--players", "4", "--turns",
         "100000", "--jobs", "2", "--out", out.string(), "--force"},
        error);
    ASSERT_NE(run, nullptr) << error;
    std::vector<pid_t> workers;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The workers appear some time after the run starts, so the test polls for two children every
    // 20 ms and gives up after 60 s instead of hanging.
    while (workers.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        run->Read();
        workers = ChildrenOf(run->Pid());
    }
    ASSERT_EQ(workers.size(), 2u);
    ASSERT_EQ(kill(workers[0], SIGKILL), 0);

    while (run->Read()) ChildProcess::WaitForAny({run.get()}, 1000);
    EXPECT_EQ(run->Wait().code, 1);
    EXPECT_NE(run->ErrorTail().find("the worker ended with killed by signal 9"), std::string::npos)
        << run->ErrorTail();
    EXPECT_NE(run->ErrorTail().find("pyramid: player "), std::string::npos) << run->ErrorTail();
    // Signal 0 delivers nothing and only asks whether the process exists. ESRCH means it is gone
    // altogether, as a process that has ended but has not been waited for would still be found.
    EXPECT_EQ(kill(workers[1], 0), -1);
    EXPECT_EQ(errno, ESRCH);
    for (const char* file : {TuneReport::reportFile, TuneReport::seriesFile,
                             TuneRunFolder::playersFile, TuneRunFolder::configsFile})
        EXPECT_FALSE(std::filesystem::exists(out / file)) << file;
}

// A worker stopped by a signal (or frozen anywhere the game's bound on simulated time does not
// reach) writes nothing and never ends: after the stall limit the run names it and stops, and
// the stopped worker is ended too.
TEST_F(TuneRuns, AWorkerThatStopsWritingStopsTheRunNamingIt) {
    TuneResults results;
    results.AddConfig("default.json", nlohmann::json::object());
    // Progress lines go into a string stream, which keeps them out of the test's own output.
    std::stringstream progressText;
    TuneProgress progress(progressText, false, 2, 2 * 100000);
    // The pool lives in this process, so the stall limit can be set to 3 s and the workers are
    // children of the test itself. The limit is the same 3 s that the failure message must name
    // below.
    TunePool pool(results, progress, 2, std::chrono::milliseconds(3000), PYRAMID_BINARY);
    std::vector<TuneWorker::Job> jobs;
    for (const int seed : {1, 2})
        jobs.push_back(
            {"default.json", nlohmann::json::object(), seed, 100000, AutoplayStyle::ForSeed(seed)});
    // Written by the stopper thread and read by this one only after join, so it needs no lock. It
    // stays 0 if no worker could be stopped in time.
    pid_t stopped = 0;
    // Play blocks until the run ends, so the signal has to come from a second thread. Play itself
    // must stay on the main thread, because ChildrenOf(getpid()) lists only the children started
    // by that one.
    std::thread stopper([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (stopped == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::vector<pid_t> workers = ChildrenOf(getpid());
            // Waiting for both workers makes sure the pool is fully busy, and the id is kept only
            // if the signal was delivered, which also ends the loop.
            if (workers.size() == 2 && kill(workers[0], SIGSTOP) == 0) stopped = workers[0];
        }
    });
    // This text stays if Play returns without throwing, so the checks below fail with a readable
    // message.
    std::string failure = "no failure";
    try {
        pool.Play(jobs);
    } catch (const TunePool::Failure& error) {
        failure = error.what();
    }
    // The join comes before the first ASSERT, since an ASSERT returns from the test and destroying
    // a thread that is still joinable terminates the program.
    stopper.join();
    ASSERT_NE(stopped, 0);
    EXPECT_NE(failure.find("(process " + std::to_string(stopped) +
                           ") wrote no row for 3 s of wall time and was ended"),
              std::string::npos)
        << failure;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the player.
    EXPECT_EQ(failure.rfind("player ", 0), 0u) << failure;
    EXPECT_EQ(kill(stopped, 0), -1) << "the stopped worker is ended";
}

// Four shards of one run, each with the run's shape, and the ways a merge of them must refuse
// to pass for the whole run.
class RefusedMerges : public testing::TestWithParam<const char*> {
protected:
    // Runs once for all the cases, since playing eight shards for each would be slow. It leaves
    // shard1 to shard4 from a run of 3 turns and other1 to other4 from one of 5 turns. The cases
    // share these folders, so they must change only their copies.
    static void SetUpTestSuite() {
        folder = new TempDir;
        const std::filesystem::path& d = folder->path();
        std::ofstream(d / "default.json") << "{}";
        for (const std::string turns : {"3", "5"}) {
            for (int shard = 1; shard <= 4; ++shard) {
                const std::string name = (turns == "3" ? "shard" : "other") + std::to_string(shard);
                ASSERT_EQ(RunShell(std::string(PYRAMID_BINARY) + " --tune " +
                                   Quoted(d / "default.json") + " --players 4 --turns " + turns +
                                   " --jobs 1 --shard " + std::to_string(shard) + "/4 --out " +
                                   Quoted(d / name) + " 2>/dev/null")
                              .exitCode,
                          0);
            }
        }
    }
    // The folder is held by a raw pointer because it has to outlive each single test, so it is
    // deleted here by hand once the last case is done.
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // A fresh copy of the four shards, to be spoilt by one case.
    std::filesystem::path Copies() {
        // The name of a parameterised test contains a slash, as in SayWhatIsMissing/RowDeleted, so
        // the path has two levels below the shared folder and create_directories makes both. Each
        // case thus gets a folder of its own.
        const std::filesystem::path copies =
            folder->path() / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(copies);
        // One shard of the 5-turn run is enough for the case that mixes two runs.
        for (const char* shard : {"shard1", "shard2", "shard3", "shard4", "other4"})
            std::filesystem::copy(folder->path() / shard, copies / shard,
                                  std::filesystem::copy_options::recursive);
        return copies;
    }

    static TempDir* folder;
};
TempDir* RefusedMerges::folder = nullptr;

// Drops the line of players.csv that starts with the row's leading fields.
void DropRow(const std::filesystem::path& file, const std::string& leading) {
    // The whole file is read into memory before the same path is opened for writing, which empties
    // it.
    std::istringstream lines(FileText(file));
    std::string kept;
    // A line is dropped only if the leading fields stand at its very start. Giving
    // \"default.json,4,\" removes each row of player 4 under that configuration, and the closing
    // comma keeps 4 from matching 40.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(leading, 0) != 0) kept += line + "\n";
    std::ofstream(file, std::ios::binary) << kept;
}

// One way to spoil a merge, looked up by name from the test's parameter.
struct MergeCase {
    std::string name;
    std::string shards;  // the folders merged, spoilt first by spoil
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // receives the case's own copies and may change them freely.
    void (*spoil)(const std::filesystem::path& copies);
    // A part of the refusal that must appear in the output, not the whole line.
    std::string error;
};

// Four players over four shards put player n into shard n, which is why the cases pair shard2 with
// seed 2 and shard3 with seed 3. Three turns give each player the rows 0 to 3.
const MergeCase mergeCases[] = {
    {"LastShardMissing", "shard1 shard2 shard3", [](const std::filesystem::path&) {},
     "shard 4/4 is missing: none of the folders holds it"},
    {"ShardGivenTwice", "shard1 shard2 shard2 shard3 shard4", [](const std::filesystem::path&) {},
     "shard 2/4 again"},
    {"ShardOfAnotherRun", "shard1 shard2 shard3 other4", [](const std::filesystem::path&) {},
     "a shard of another run (4 players, 5 turns, 4 shards, not 4 players, 3 turns, 4 shards)"},
    {"RowDeleted", "shard1 shard2 shard3 shard4",
     [](const std::filesystem::path& copies) {
         DropRow(copies / "shard2" / "players.csv", "default.json,2,save-for-ball-count,1,");
     },
     "player 2 under \"default.json\" has no row of turn 1 of 0 to 3"},
    {"LastRowDeleted", "shard1 shard2 shard3 shard4",
     [](const std::filesystem::path& copies) {
         // With its last row gone, the file still reads as a well-formed but shorter run, so only
         // the known number of turns shows the loss.
         DropRow(copies / "shard3" / "players.csv", "default.json,3,locks-first,3,");
     },
     "player 3 under \"default.json\" has no row of turn 3 of 0 to 3"},
    {"PlayerDeleted", "shard1 shard2 shard3 shard4",
     [](const std::filesystem::path& copies) {
         DropRow(copies / "shard4" / "players.csv", "default.json,4,");
     },
     "no rows of player 4 under \"default.json\", one of shard 4/4's"},
    {"PlayersIsALinkToDevZero", "shard1 shard2 shard3 shard4",
     [](const std::filesystem::path& copies) {
         // /dev/zero never ends and never gives a line break, so a reader that waited for the end
         // of the line would not return. The merge has to stop at its row limit.
         std::filesystem::remove(copies / "shard2" / "players.csv");
         std::filesystem::create_symlink("/dev/zero", copies / "shard2" / "players.csv");
     },
     "players.csv line 1: a row longer than 16384 bytes, not one this program wrote"},
    {"ConfigsIsALinkToDevZero", "shard1 shard2 shard3 shard4",
     [](const std::filesystem::path& copies) {
         // The same endless file in place of the JSON, where the limit is on the size of the whole
         // file.
         std::filesystem::remove(copies / "shard3" / "configs.json");
         std::filesystem::create_symlink("/dev/zero", copies / "shard3" / "configs.json");
     },
     "configs.json: larger than 1048576 bytes, not a file a run wrote"},
    {"PlayersAllLineBreaks", "shard1 shard2 shard3 shard4",
     [](const std::filesystem::path& copies) {
         std::ofstream(copies / "shard1" / "players.csv", std::ios::app) << std::string(99, '\n');
     },
     "players.csv line 6: more than the 5 rows this file can hold"},
};

// Exit code 2 and one line that says what is missing; nothing written.
TEST_P(RefusedMerges, SayWhatIsMissing) {
    // The result is used without comparing it with the end of the table, so each name instantiated
    // below must have an entry there.
    const MergeCase& c = *std::find_if(std::begin(mergeCases), std::end(mergeCases),
                                       [](const MergeCase& m) { return m.name == GetParam(); });
    const std::filesystem::path copies = Copies();
    c.spoil(copies);
    std::string folders;
    std::istringstream names(c.shards);
    for (std::string name; names >> name;) folders += " " + Quoted(copies / name);
    const ShellRun merge = RunShell(std::string(PYRAMID_BINARY) + " --tune-merge" + folders +
                                    " --out " + Quoted(copies / "report") + " 2>&1");
    EXPECT_EQ(merge.exitCode, 2) << merge.output;
    EXPECT_NE(merge.output.find(c.error), std::string::npos) << merge.output;
    // The first line break must also be the last character, which means the message is exactly one
    // line.
    EXPECT_EQ(merge.output.find('\n'), merge.output.size() - 1) << merge.output;
    EXPECT_FALSE(std::filesystem::exists(copies / "report" / TuneReport::reportFile));
}

// A new case needs its name both here and in mergeCases. The name also becomes part of the test's
// name, so it should consist of letters and digits only.
INSTANTIATE_TEST_SUITE_P(TuneRun, RefusedMerges,
                         testing::Values("LastShardMissing", "ShardGivenTwice", "ShardOfAnotherRun",
                                         "RowDeleted", "LastRowDeleted", "PlayerDeleted",
                                         "PlayersIsALinkToDevZero", "ConfigsIsALinkToDevZero",
                                         "PlayersAllLineBreaks"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
