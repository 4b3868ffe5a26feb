/*
 * Carries out one of three modes and turns its outcome into an exit code. A run builds a job for
 * each player and configuration, plays them through the pool and writes the folder; a merge reads
 * shard folders back and writes the same kind of folder; a worker plays a single job and streams
 * it to standard output. Run and merge share WriteFolder, and both clear the old run files before
 * they produce anything.
 */
#include "app/tune/run/TuneRun.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <iostream>
#include <system_error>

#include "app/tune/report/TuneReport.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/run/TunePool.h"
#include "app/tune/run/TuneProgress.h"
#include "app/tune/run/TuneRunFolder.h"
#include "app/tune/run/TuneWorker.h"
#include "platform/files/OutsideText.h"
#include "probe/RemoteValues.h"

namespace {

constexpr int failedExitCode = 1;
constexpr int badInputExitCode = 2;

// Returns the exit code so that a caller can print and leave in one statement. The "pyramid: "
// prefix is also what the pool looks for in a worker's error text.
int Refuse(const std::string& message) {
    std::cerr << "pyramid: " << message << "\n";
    return badInputExitCode;
}

// Players 1 and 2 under configurations A and B give 1A, 1B, 2A, 2B. The style depends on the seed
// alone, so a player behaves alike under every configuration and the configurations can be
// compared.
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
    std::filesystem::create_directories(out, error);
    // The error code decides, not the return value, which is false for a folder that was already
    // there.
    if (!error) return true;
    Refuse("cannot make --out " + OutsideText::Printable(out.string()) + ": " + error.message());
    return false;
}

// The files of an earlier run go before this one starts: a run that fails must leave nothing
// that passes for its report, and a shard no report at all.
void RemoveRunFiles(const std::filesystem::path& out) {
    for (const char* file : {TuneReport::reportFile, TuneReport::seriesFile,
                             TuneRunFolder::playersFile, TuneRunFolder::configsFile}) {
        // A file that does not exist is the usual case, and the folder itself may not exist yet.
        std::error_code ignored;
        std::filesystem::remove(out / file, ignored);
    }
}

int WriteFolder(const std::filesystem::path& out, const TuneRunFolder::Contents& contents,
                bool withReport, TuneGrouping by) {
    FileWriteResult written = TuneRunFolder::Write(out, contents.results, contents.shape);
    // The report is tried only after the folder's own files were written. If either step fails,
    // all the run files are removed, so no half-written set stays behind.
    if (written && withReport)
        written = TuneReport::Write(out, contents.results, {by, contents.shape.sweepKey});
    if (!written) {
        RemoveRunFiles(out);
        std::cerr << "pyramid: cannot write into " << OutsideText::Printable(out.string()) << ": "
                  << written.error << "\n";
        return failedExitCode;
    }
    std::cerr
        << "pyramid: wrote "
        << OutsideText::Printable(
               (out / (withReport ? TuneReport::reportFile : TuneRunFolder::playersFile)).string())
        << "\n";
    return 0;
}

int RunPlayers(const TuneOptions& options) {
    TuneRunFolder::Contents contents;
    TuneResults& results = contents.results;
    // The results record the values in force under each configuration, while the jobs carry the
    // configuration's own values.
    for (const TuneConfigFile& config : options.configs)
        results.AddConfig(config.name, RemoteValues::InForceUnder(config.values));
    contents.shape = {options.players, options.turns, options.shard.value_or(TuneShard{}),
                      options.sweep ? options.sweep->key : ""};
    const std::vector<TuneWorker::Job> jobs = JobsOf(options);
    if (!MakeOutFolder(options.out)) return badInputExitCode;
    RemoveRunFiles(options.out);

    // The total is widened before it is multiplied, so many players with many turns do not
    // overflow an int.
    TuneProgress progress(std::cerr, isatty(STDERR_FILENO) == 1,
                          static_cast<long long>(jobs.size()),
                          static_cast<long long>(jobs.size()) * options.turns);
    try {
        TunePool(results, progress, options.jobs).Play(jobs);
    } catch (const TunePool::Failure& failure) {
        // By now the pool has unwound and its workers are gone; the open progress line is ended so
        // that the message starts on its own line.
        progress.Abandon();
        std::cerr << "pyramid: " << failure.what() << "\n";
        return failedExitCode;
    }
    // A shard holds only some of the players, so it gets no report; the merge writes that.
    return WriteFolder(options.out, contents, !options.shard, options.by);
}

int RunMerge(const TuneOptions& options) {
    // Cleared before the shards are read, so a merge that is refused leaves no earlier report in
    // place.
    RemoveRunFiles(options.out);
    TuneRunFolder::Contents merged;
    try {
        merged = TuneRunFolder::ReadMerged(options.shardFolders);
    } catch (const TuneRunFolder::Error& error) {
        return Refuse(error.what());
    }
    // Made only after the shards were accepted, so bad input creates no new folder.
    if (!MakeOutFolder(options.out)) return badInputExitCode;
    return WriteFolder(options.out, merged, true, options.by);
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
    // The pool counts and parses what a worker writes as its output, so any other text there would
    // make the player fail.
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
    // Reached only if mode holds none of the values above, since each case returns.
    return badInputExitCode;
}
