/*
 * Keeps a tuning run's samples in nested sorted vectors: configurations in the order declared,
 * players by seed within each, samples by turn within each player. AddConfig comes first, because
 * the index it returns is how Record finds the configuration whose player it looks up or creates
 * before slotting the sample in. Merge joins two such sets by the same seed order. Binary searches
 * rely on that sorting, so whatever inserts must keep it.
 */
#include "app/TuneResults.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "app/OutsideText.h"

namespace {

std::string PlayerName(const TuneConfig& config, int seed) {
    return "player " + std::to_string(seed) + " of " + OutsideText::Quoted(config.name);
}

// The finite test is needed beside the sign test: NaN < 0 is false, so a NaN would pass the second
// alone. The metrics are walked through tuneMetrics, so a new row there is checked here too.
void CheckNumbers(const TuneSample& sample) {
    if (sample.turn < 0) throw TuneResults::Error("turn " + std::to_string(sample.turn));
    if (!std::isfinite(sample.seconds) || sample.seconds < 0) {
        throw TuneResults::Error("a play time that is negative or not finite");
    }
    for (const TuneMetric& metric : tuneMetrics) {
        if (!std::isfinite(sample.metrics.*metric.field)) {
            throw TuneResults::Error(std::string(metric.column) + " is not finite");
        }
    }
}

bool ByTurn(const TuneSample& sample, int turn) { return sample.turn < turn; }
bool BySeed(const TunePlayer& player, int seed) { return player.seed < seed; }

// Samples are appended turn after turn almost always, so the sorted insert is nearly free.
void InsertSample(std::vector<TuneSample>& samples, const TuneSample& sample,
                  const std::string& player) {
    // Finds the first sample whose turn is not below the new one, which is both the insertion
    // point and the only place a duplicate can be. With turns 0, 1 and 3 held, turn 2 lands on 3.
    const auto at = std::lower_bound(samples.begin(), samples.end(), sample.turn, ByTurn);
    if (at != samples.end() && at->turn == sample.turn) {
        throw TuneResults::Error(player + " has turn " + std::to_string(sample.turn) + " twice");
    }
    // Only the two neighbours need comparing, since the rest are already in order. Equal times
    // pass: between 10 s at turn 1 and 30 s at turn 3, turn 2 may be anything from 10 to 30, while
    // 35 is refused.
    const bool afterEarlier = at == samples.begin() || std::prev(at)->seconds <= sample.seconds;
    const bool beforeLater = at == samples.end() || sample.seconds <= at->seconds;
    if (!afterEarlier || !beforeLater) {
        throw TuneResults::Error(player + "'s play time goes back at turn " +
                                 std::to_string(sample.turn));
    }
    samples.insert(at, sample);
}

void CheckSameConfigs(const std::vector<TuneConfig>& ours, const std::vector<TuneConfig>& theirs) {
    const auto sameConfig = [](const TuneConfig& a, const TuneConfig& b) {
        return a.name == b.name && a.remoteValues == b.remoteValues;
    };
    // Passing both ends of both ranges makes a different number of configurations count as
    // unequal, instead of reading past the shorter one.
    if (!std::equal(ours.begin(), ours.end(), theirs.begin(), theirs.end(), sameConfig)) {
        throw TuneResults::Error("the shards were run with different configurations");
    }
}

}  // namespace

// Written out because a std::mutex can be neither copied nor moved; each object keeps its own and
// only the data changes hands.
TuneResults& TuneResults::operator=(const TuneResults& other) {
    if (this != &other) configs = other.configs;
    return *this;
}

TuneResults& TuneResults::operator=(TuneResults&& other) noexcept {
    configs = std::move(other.configs);
    return *this;
}

std::size_t TuneResults::AddConfig(std::string name, nlohmann::json remoteValues) {
    const std::lock_guard lock(mutex);
    for (const TuneConfig& config : configs) {
        if (config.name == name) {
            throw Error("two configurations are called " + OutsideText::Quoted(name));
        }
    }
    configs.push_back({std::move(name), std::move(remoteValues), {}});
    return configs.size() - 1;
}

void TuneResults::Record(std::size_t config, int seed, std::string_view style,
                         const TuneSample& sample) {
    CheckNumbers(sample);
    const std::lock_guard lock(mutex);
    assert(config < configs.size());
    // The reference points into the players vector, which a later insert may reallocate, so it is
    // used only while the lock is held.
    TunePlayer& player = PlayerWith(configs[config], seed, style);
    InsertSample(player.samples, sample, PlayerName(configs[config], seed));
}

// The caller must already hold the mutex, which is not recursive. A new player starts without
// samples, and InsertSample cannot refuse a first sample, so Record leaves no player empty.
TunePlayer& TuneResults::PlayerWith(TuneConfig& config, int seed, std::string_view style) {
    auto& players = config.players;
    const auto at = std::lower_bound(players.begin(), players.end(), seed, BySeed);
    if (at == players.end() || at->seed != seed) {
        return *players.insert(at, TunePlayer{seed, std::string(style), {}});
    }
    if (at->style != style) {
        throw Error(PlayerName(config, seed) + " plays both " + OutsideText::Quoted(at->style) +
                    " and " + OutsideText::Quoted(style));
    }
    return *at;
}

void TuneResults::Merge(TuneResults shard) {
    const std::lock_guard lock(mutex);
    if (configs.empty()) {
        configs = std::move(shard.configs);
        return;
    }
    CheckSameConfigs(configs, shard.configs);
    // Everything is checked before anything moves, so a refused shard changes nothing.
    for (std::size_t c = 0; c < configs.size(); ++c) {
        const auto& players = configs[c].players;
        for (const TunePlayer& player : shard.configs[c].players) {
            const auto at = std::lower_bound(players.begin(), players.end(), player.seed, BySeed);
            if (at != players.end() && at->seed == player.seed) {
                throw Error(PlayerName(configs[c], player.seed) + " is in two shards");
            }
        }
    }
    for (std::size_t c = 0; c < configs.size(); ++c) {
        auto& players = configs[c].players;
        for (TunePlayer& player : shard.configs[c].players) {
            // Searched afresh for each player, because every insert shifts positions and may
            // invalidate iterators.
            const auto at = std::lower_bound(players.begin(), players.end(), player.seed, BySeed);
            players.insert(at, std::move(player));
        }
    }
}

// AddConfig only appends, so an index found here still names the same configuration after more are
// added.
std::optional<std::size_t> TuneResults::FindConfig(std::string_view name) const {
    const std::lock_guard lock(mutex);
    for (std::size_t c = 0; c < configs.size(); ++c) {
        if (configs[c].name == name) return c;
    }
    return std::nullopt;
}
