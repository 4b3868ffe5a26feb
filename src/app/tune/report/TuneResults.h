#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/tune/report/TuneSample.h"

// One simulated player: the seed that names it, how it spends, and where it stood after each turn.
struct TunePlayer {
    int seed = 0;
    std::string style;                // e.g. "cheapest-first", "locks-first+adverts"
    std::vector<TuneSample> samples;  // by turn, each turn once, play time never going back

    bool operator==(const TunePlayer&) const = default;
};

// A configuration under test and the players simulated under it.
struct TuneConfig {
    std::string name;                 // what the report calls it, e.g. the file's name
    nlohmann::json remoteValues;      // key → value in force for every player
    std::vector<TunePlayer> players;  // by seed, each seed once

    bool operator==(const TuneConfig&) const = default;
};

// What a tuning run found: for each configuration, every player's samples turn by turn. Runs on
// several threads or machines fill one each and merge them; the order of the data never depends
// on the order samples arrived in, so a merge of shards equals the whole run.
class TuneResults {
public:
    // A sample or shard that contradicts what is already held. The message is one line.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    TuneResults() = default;
    // Copies and moves take the data only, never while another thread records.
    TuneResults(const TuneResults& other) : configs(other.configs) {}
    TuneResults(TuneResults&& other) noexcept : configs(std::move(other.configs)) {}
    TuneResults& operator=(const TuneResults& other);
    TuneResults& operator=(TuneResults&& other) noexcept;

    // Declares a configuration before its samples arrive, in the report's order (the first is
    // "A"). Returns the index that Record takes. Two configurations with the same name throw
    // Error: the name is what tells their lines apart.
    std::size_t AddConfig(std::string name, nlohmann::json remoteValues);

    // Adds one sample of the player with this seed under configuration config, in any order of
    // turns and players. Safe to call from several threads at once. Throws Error for a turn the
    // player already has, a style other than the player's first one, a play time that goes back
    // against the player's other turns, a negative turn or play time, or a number that is not
    // finite.
    void Record(std::size_t config, int seed, std::string_view style, const TuneSample& sample);

    // Takes in the players of a shard run with the same configurations (same names, same values,
    // same order). Throws Error, leaving this unchanged, for other configurations or for a player
    // both hold. Into empty results, the shard's configurations are taken as they are.
    void Merge(TuneResults shard);

    // The same configurations with only the players keep accepts. Not while another thread
    // records.
    TuneResults Filtered(const std::function<bool(const TunePlayer&)>& keep) const;

    // Not while another thread records.
    const std::vector<TuneConfig>& Configs() const { return configs; }
    std::optional<std::size_t> FindConfig(std::string_view name) const;

    bool operator==(const TuneResults& other) const { return configs == other.configs; }

private:
    TunePlayer& PlayerWith(TuneConfig& config, int seed, std::string_view style);

    mutable std::mutex mutex;
    std::vector<TuneConfig> configs;
};
