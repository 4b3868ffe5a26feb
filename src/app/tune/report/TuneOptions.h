#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// A configuration file of a tuning run, read and checked: every key one the game knows, every
// value of its type and in its range.
struct TuneConfigFile {
    std::string name;  // what the report calls it: the file's name, or its path when two clash
    std::filesystem::path file;
    nlohmann::json values;  // the object as the file gives it
};

// The I-th of M slices of a run's players: the seeds I, I + M, I + 2M..., so that every slice
// holds each style about as often and takes about as long.
struct TuneShard {
    int index = 1;  // from 1 to count
    int count = 1;

    bool Holds(int seed) const { return (seed - 1) % count == index - 1; }
    bool operator==(const TuneShard&) const = default;
};

// How the report splits the players beside drawing them all: by how they spend (the style's
// name before any "+adverts"), by whether they watch rewarded adverts, or not at all.
enum class TuneGrouping { none, style, adverts };

// One remote key played at several values, each a configuration of its own.
struct TuneSweep {
    static constexpr std::size_t maxValues = 12;

    std::string key;
    std::vector<nlohmann::json> values;  // numbers, in the order given
};

// What the tuning flags asked for: a run (or one shard of it), a merge of shards, or one player
// played by a worker process of a run.
struct TuneOptions {
    enum class Mode { run, merge, worker };

    static constexpr int maxPlayers = 10'000;
    static constexpr int maxTurns = 100'000;
    static constexpr int maxJobs = 1'024;

    Mode mode = Mode::run;
    std::vector<TuneConfigFile> configs;  // run: --tune, then --against, or one per swept value
    std::optional<TuneSweep> sweep;
    int players = 0;
    int turns = 0;
    int jobs = 1;  // worker processes at once
    std::optional<TuneShard> shard;
    std::vector<std::filesystem::path> shardFolders;  // merge
    std::filesystem::path out;                        // run and merge: the folder written
    bool force = false;                               // out may hold files already
    TuneGrouping by = TuneGrouping::none;             // run and merge: the report's groups
    std::string workerJob;                            // worker: its job, as JSON text
};
