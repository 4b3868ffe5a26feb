/*
 * Carries out the three tuning modes and turns their outcomes into exit codes. A run declares its
 * configurations, expands them into one job per player and configuration, lets the pool fill the
 * shared results and writes the folder. A merge reads shard folders into the same kind of results,
 * checks that they are complete and writes through the same function. A worker parses a single job
 * and plays it.
 */
#include "app/TuneRun.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <iostream>
#include <system_error>

#include "app/OutsideText.h"
#include "app/TunePool.h"
#include "app/TuneProgress.h"
#include "app/TuneReport.h"
#include "app/TuneResults.h"
#include "app/TuneRunFolder.h"
#include "app/TuneWorker.h"
#include "platform/analytics/RemoteConfig.h"
#include "services/RemoteVariables.h"

namespace {

constexpr int failedExitCode = 1;
constexpr int badInputExitCode = 2;

// Returns the exit code so that a caller can print and leave in one statement. MakeOutFolder
// ignores it and reports a bool instead, leaving its callers to return the code.
int Refuse(const std::string& message) {
    std::cerr << "pyramid: " << message << "\n";
    return badInputExitCode;
}

// Every remote value as a player meets it: the file's values over the built-in ones. This
// process plays no game, so borrowing the class-wide values for a moment disturbs nothing.
nlohmann::json InForce(const nlohmann::json& values) {
    RemoteVariables::SetRemoteVariables(RemoteConfig::FromObject(values));
    nlohmann::json inForce = RemoteVariables::ToJson();
    // The values are put back only after the snapshot is taken, so that one configuration's values
    // are not left in place when the next is read.
    RemoteVariables::ResetValues();
    return inForce;
}

// A seed is skipped before the configurations are walked, so a shard holds a player under all of
// them or under none. The style comes from the seed alone, which lets the same player be compared
// across configurations. Two players under X and Y give the jobs 1X, 1Y, 2X, 2Y.
std::vector<TuneWorker::Job> JobsOf(const TuneOptions& options) {
    std::vector<TuneWorker::Job> jobs;
    for (int seed = 1; seed <= options.players; ++seed) {
        if (options.shard && !options.shard->Holds(seed)) continue;
        for (const TuneConfigFile& config : options.configs)
            jobs.push_back(
                {config.name, config.values, seed, options.turns, AutoplayStyle::ForSeed(seed)});
    }
    return jobs;
}

bool MakeOutFolder(const std::filesystem::path& out) {
    std::error_code error;
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    std::filesystem::create_directories(out, error);
    if (!error) return true;
    Refuse("cannot make --out " + OutsideText::Printable(out.string()) + ": " + error.message());
    return false;
}

// A file of an earlier run that this one does not write would pass for its own.
void RemoveStale(const std::filesystem::path& out, const char* file) {
    std::error_code ignored;
    std::filesystem::remove(out / file, ignored);
}

int WriteFolder(const std::filesystem::path& out, const TuneResults& results, bool withReport) {
    FileWriteResult written = TuneRunFolder::Write(out, results);
    // The report is attempted only once the data files are written, and its result replaces
    // theirs, so the single test below covers both.
    if (written && withReport) written = TuneReport::Write(out, results);
    if (!written) {
        std::cerr << "pyramid: cannot write into " << OutsideText::Printable(out.string()) << ": "
                  << written.error << "\n";
        return failedExitCode;
    }
    if (!withReport) {
        RemoveStale(out, TuneReport::reportFile);
        RemoveStale(out, TuneReport::seriesFile);
    }
    std::cerr
        << "pyramid: wrote "
        << OutsideText::Printable(
               (out / (withReport ? TuneReport::reportFile : TuneRunFolder::playersFile)).string())
        << "\n";
    return 0;
}

int RunPlayers(const TuneOptions& options) {
    TuneResults results;
    for (const TuneConfigFile& config : options.configs)
        results.AddConfig(config.name, InForce(config.values));
    const std::vector<TuneWorker::Job> jobs = JobsOf(options);
    // Done before any player is played, so that an unusable folder is found at once and not after
    // the whole simulation.
    if (!MakeOutFolder(options.out)) return badInputExitCode;

    // The totals are jobs and turns over all jobs: 100 players under 2 configurations for 50 turns
    // make 200 jobs and 10000 turns.
    TuneProgress progress(std::cerr, isatty(STDERR_FILENO) == 1,
                          static_cast<long long>(jobs.size()),
                          static_cast<long long>(jobs.size()) * options.turns);
    try {
        TunePool(results, progress, options.jobs).Play(jobs);
    } catch (const TunePool::Failure& failure) {
        // Progress and the error message share std::cerr, so the progress is ended before the
        // message is printed. Nothing is written to the output folder on this path.
        progress.Abandon();
        std::cerr << "pyramid: " << failure.what() << "\n";
        return failedExitCode;
    }
    // One shard holds only part of the players, so it gets its data files but no report.
    return WriteFolder(options.out, results, !options.shard);
}

// Shards of one run hold every seed from 1 up once, each played as long: anything else is a
// shard missing or one of another run, and its report would mislead.
std::optional<std::string> WhyIncomplete(const TuneResults& results) {
    const std::vector<TuneConfig>& configs = results.Configs();
    for (const TuneConfig& config : configs) {
        for (std::size_t i = 0; i < config.players.size(); ++i) {
            const TunePlayer& player = config.players[i];
            // Players are sorted by seed without duplicates, so in a full set index i holds seed i
            // + 1. With seeds 1, 2 and 4, index 2 finds 4 and player 3 is named as absent.
            if (player.seed != static_cast<int>(i) + 1)
                return "the shards hold no player " + std::to_string(i + 1) + " under " +
                       config.name + ": is a shard missing?";
            // Samples are sorted by turn, so the last one tells how long the player played. Player
            // 1 of the first configuration is the yardstick for everyone.
            if (player.samples.back().turn != configs[0].players[0].samples.back().turn)
                return "player " + std::to_string(player.seed) + " under " + config.name +
                       " played " + std::to_string(player.samples.back().turn) +
                       " turns, player 1 " +
                       std::to_string(configs[0].players[0].samples.back().turn) +
                       ": are these shards of one run?";
        }
        // Catches a gap at the end, which the seed test cannot see: seeds 1 to 3 here against 1 to
        // 4 under the first configuration.
        if (config.players.size() != configs[0].players.size())
            return "the shards hold " + std::to_string(config.players.size()) + " players under " +
                   config.name + " and " + std::to_string(configs[0].players.size()) + " under " +
                   configs[0].name + ": is a shard missing?";
    }
    return std::nullopt;
}

int RunMerge(const TuneOptions& options) {
    TuneResults results;
    try {
        results = TuneRunFolder::ReadMerged(options.shardFolders);
    } catch (const TuneRunFolder::Error& error) {
        return Refuse(error.what());
    }
    // WhyIncomplete reads the first player of the first configuration without looking, so this
    // test has to come before it.
    if (results.Configs().empty() || results.Configs()[0].players.empty())
        return Refuse("the shards hold no players");
    if (const std::optional<std::string> why = WhyIncomplete(results)) return Refuse(*why);
    if (!MakeOutFolder(options.out)) return badInputExitCode;
    return WriteFolder(options.out, results, true);
}

// The worker's log is read only when it fails: the warnings are what says why.
int RunWorker(const TuneOptions& options) {
    spdlog::set_level(spdlog::level::warn);
    TuneWorker::Job job;
    try {
        job = TuneWorker::Parse(options.workerJob);
    } catch (const TuneWorker::Error& error) {
        return Refuse(std::string("--tune-worker: ") + error.what());
    }
    return TuneWorker::Run(job, std::cout, std::cerr);
}

}  // namespace

int RunTune(const TuneOptions& options) {
    switch (options.mode) {
        case TuneOptions::Mode::run:
            return RunPlayers(options);
        case TuneOptions::Mode::merge:
            return RunMerge(options);
        case TuneOptions::Mode::worker:
            return RunWorker(options);
    }
    // Reached only if mode holds a value that is none of the enumerators. Without a default case,
    // compilers can warn when a new mode is not handled above.
    return badInputExitCode;
}
