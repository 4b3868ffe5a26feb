#pragma once

#include <string>
#include <vector>

#include "app/tune/report/TuneOptions.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

// The tuning flags of the game's command line: added to its parser, then read and checked once
// the parser has matched them, so that a bad run is refused before any player plays. They take
// none of the game's own flags.
class TuneCommandLine {
public:
    // One line: what is wrong. A misused flag points at --help; a bad file says only what is
    // wrong with it.
    struct Error {
        std::string message;
        bool pointAtHelp = true;
    };

    explicit TuneCommandLine(CLI::App& app);

    // --tune, --tune-merge or --tune-worker was given.
    bool Given() const;
    // Throws Error.
    TuneOptions Read(const CLI::App& app) const;

private:
    void CheckNoGameFlags(const CLI::App& app) const;
    TuneOptions ReadRun() const;
    TuneOptions ReadMerge() const;

    std::string tune, against, sweep, by, players, turns, jobs, shard, out, worker;
    std::vector<std::string> merge;
    bool force = false;
    CLI::Option *tuneOption, *againstOption, *sweepOption, *byOption, *playersOption, *turnsOption,
        *jobsOption, *shardOption, *outOption, *forceOption, *mergeOption, *workerOption;
};
