#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/AtomicFile.h"

#include "app/tune/report/TuneOptions.h"
#include "app/tune/report/TuneResults.h"

// What the whole run is, written into each shard's folder: a merge can then tell a shard, a
// player or a row that is missing from a run that had none.
struct TuneRunShape {
    int players = 1;       // seeds 1 to players
    int turns = 1;         // each player's rows are turns 0 to turns
    TuneShard shard;       // the slice this folder holds: 1/1 for a whole run
    std::string sweepKey;  // the remote key a sweep varies, or empty

    bool operator==(const TuneRunShape&) const = default;
};

// The folder a tuning run or one shard of it leaves behind, everything needed to merge it with
// the other shards: the samples (players.csv, see TuneCsv) and the run and configurations they
// were played under (configs.json: {"run": {"players": K, "turns": N, "shard": I, "shards": M,
// "sweep": key or null}, "configs": [{"name": ..., "remoteValues": {...}}, ...]}, in report
// order).
class TuneRunFolder {
public:
    // The most configurations a run compares: a sweep's values, or a pair.
    static constexpr std::size_t maxConfigs = 12;
    // A few dozen values per configuration fit in far less; a bigger file is not one of ours.
    static constexpr std::size_t maxConfigsBytes = 1 << 20;

    struct Contents {
        TuneResults results;
        TuneRunShape shape;
    };

    static constexpr const char* playersFile = "players.csv";
    static constexpr const char* configsFile = "configs.json";

    // A folder that cannot be read back or merged; the message is one line naming the file.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Writes both files into the existing folder dir, each whole or not at all.
    static FileWriteResult Write(const std::filesystem::path& dir, const TuneResults& results,
                                 const TuneRunShape& shape);

    // Throws Error for a missing or unreadable file, a configs.json not in the form above, a
    // players.csv that TuneCsv refuses, or one short of what the shape says the folder holds:
    // every player of its slice under every configuration, each with every turn's row.
    static Contents Read(const std::filesystem::path& dir);
    // The folders read and merged in the order given; the result does not depend on that order,
    // and its shape is the whole run's. Throws Error also for shards of other runs or
    // configurations, a shard given twice, or a shard missing.
    static Contents ReadMerged(const std::vector<std::filesystem::path>& dirs);
};
