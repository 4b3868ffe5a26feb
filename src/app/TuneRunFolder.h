#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/files/AtomicFile.h"

class TuneResults;

// The folder a tuning run or one shard of it leaves behind, everything needed to merge it with
// the other shards: the samples (players.csv, see TuneCsv) and the configurations they were run
// under (configs.json: {"configs": [{"name": ..., "remoteValues": {...}}, ...]} in report order).
class TuneRunFolder {
public:
    static constexpr const char* playersFile = "players.csv";
    static constexpr const char* configsFile = "configs.json";

    // A folder that cannot be read back or merged; the message is one line naming the file.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Writes both files into the existing folder dir, each whole or not at all.
    static FileWriteResult Write(const std::filesystem::path& dir, const TuneResults& results);

    // Throws Error for a missing or unreadable file, a configs.json not in the form above, or a
    // players.csv that TuneCsv refuses.
    static TuneResults Read(const std::filesystem::path& dir);
    // The folders read and merged in the order given; the result does not depend on that order.
    // Throws Error also for shards of other configurations or a player in two shards.
    static TuneResults ReadMerged(const std::vector<std::filesystem::path>& dirs);
};
