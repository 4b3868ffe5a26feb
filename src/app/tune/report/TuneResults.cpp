/*
 * Collects samples from simulated players into lists that stay sorted: players by seed within a
 * configuration, samples by turn within a player. A configuration must be declared first, because
 * Record addresses it by the index AddConfig returned. Record then checks the numbers, finds or
 * creates the player and inserts the sample at its turn, so arrival order leaves no trace in the
 * data. Merge relies on the same sorting to join shards in linear passes. One mutex guards the
 * configurations while threads add, record, merge or look up by name; assignment and Filtered take
 * no lock.
 */
#include "app/tune/report/TuneResults.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/files/OutsideText.h"

namespace {

std::string PlayerName(const TuneConfig& config, int seed) {
    return "player " + std::to_string(seed) + " of " + OutsideText::Quoted(config.name);
}

// Looks at the sample alone, so Record can call it before taking the lock. Metrics may be
// negative, but must be finite.
void CheckNumbers(const TuneSample& sample) {
    if (sample.turn < 0) throw TuneResults::Error("turn " + std::to_string(sample.turn));
    if (!std::isfinite(sample.seconds) || sample.seconds < 0) {
        throw TuneResults::Error("a play time that is negative or not finite");
    }
    // Walking the table means a metric added to tuneMetrics is checked here with no further
    // change.
    for (const TuneMetric& metric : tuneMetrics) {
        if (!std::isfinite(sample.metrics.*metric.field)) {
            throw TuneResults::Error(std::string(metric.column) + " is not finite");
        }
    }
}

// These two compare an element with a bare key, in the argument order std::lower_bound uses;
// std::merge compares two elements and needs BySeedOrder.
bool ByTurn(const TuneSample& sample, int turn) { return sample.turn < turn; }
bool BySeed(const TunePlayer& player, int seed) { return player.seed < seed; }

bool BySeedOrder(const TunePlayer& a, const TunePlayer& b) { return a.seed < b.seed; }

// One pass over two lists in seed order.
std::optional<int> FirstSeedInBoth(const std::vector<TunePlayer>& a,
                                   const std::vector<TunePlayer>& b) {
    // Advancing the side with the smaller seed cannot skip a match, since both lists ascend. For
    // seeds 1, 4, 9 and 2, 4 it passes 1, then 2, and returns 4.
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (i->seed == j->seed) return i->seed;
        if (i->seed < j->seed) {
            ++i;
        } else {
            ++j;
        }
    }
    return std::nullopt;
}

// Samples are appended turn after turn almost always, so the sorted insert is nearly free.
// The player's name is made only for a message: records come by the million.
void InsertSample(std::vector<TuneSample>& samples, const TuneSample& sample,
                  const TuneConfig& config, int seed) {
    const auto player = [&] { return PlayerName(config, seed); };
    // Points at the first sample whose turn is not below the new one, so once a duplicate is ruled
    // out, at and its predecessor are the new sample's neighbours in time.
    const auto at = std::lower_bound(samples.begin(), samples.end(), sample.turn, ByTurn);
    if (at != samples.end() && at->turn == sample.turn) {
        throw TuneResults::Error(player() + " has turn " + std::to_string(sample.turn) + " twice");
    }
    // Equal play times are accepted on both sides. With turn 1 at 10 s and turn 3 at 30 s, turn 2
    // fits anywhere from 10 to 30 s; at 35 s it is refused because turn 3 would then go back.
    const bool afterEarlier = at == samples.begin() || std::prev(at)->seconds <= sample.seconds;
    const bool beforeLater = at == samples.end() || sample.seconds <= at->seconds;
    if (!afterEarlier || !beforeLater) {
        throw TuneResults::Error(player() + "'s play time goes back at turn " +
                                 std::to_string(sample.turn));
    }
    samples.insert(at, sample);
}

void CheckSameConfigs(const std::vector<TuneConfig>& ours, const std::vector<TuneConfig>& theirs) {
    const auto sameConfig = [](const TuneConfig& a, const TuneConfig& b) {
        return a.name == b.name && a.remoteValues == b.remoteValues;
    };
    // Passing both end iterators makes a different number of configurations a mismatch instead of
    // a read past the shorter list. Players are left out of the comparison, as shards are expected
    // to differ in them.
    if (!std::equal(ours.begin(), ours.end(), theirs.begin(), theirs.end(), sameConfig)) {
        throw TuneResults::Error("the shards were run with different configurations");
    }
}

}  // namespace

// Written by hand because a std::mutex can be neither copied nor moved: each object keeps its own
// and only the configurations change hands.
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
    // The reference stays valid because the lock is held and no player is added before the insert.
    // A player created here has no samples to contradict, so a refused sample does not leave an
    // empty player behind.
    TunePlayer& player = PlayerWith(configs[config], seed, style);
    InsertSample(player.samples, sample, configs[config], seed);
}

// The caller must hold the lock. The returned reference lasts only until another player is
// inserted into the same configuration.
TunePlayer& TuneResults::PlayerWith(TuneConfig& config, int seed, std::string_view style) {
    auto& players = config.players;
    const auto at = std::lower_bound(players.begin(), players.end(), seed, BySeed);
    if (at == players.end() || at->seed != seed) {
        // Inserting at the lower bound keeps seed order: with seeds 3 and 7 held, seed 5 goes in
        // before 7.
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
    // Everything is checked before anything moves, so a refused shard changes nothing. Both
    // lists are in seed order: one pass over each finds a seed in both, a second merges them.
    for (std::size_t c = 0; c < configs.size(); ++c) {
        if (const std::optional<int> seed =
                FirstSeedInBoth(configs[c].players, shard.configs[c].players))
            throw Error(PlayerName(configs[c], *seed) + " is in two shards");
    }
    for (std::size_t c = 0; c < configs.size(); ++c) {
        std::vector<TunePlayer>& ours = configs[c].players;
        std::vector<TunePlayer>& theirs = shard.configs[c].players;
        std::vector<TunePlayer> merged;
        merged.reserve(ours.size() + theirs.size());
        // Move iterators hand over each player's sample list instead of copying it. Seeds 1, 4 and
        // 2, 3 become 1, 2, 3, 4.
        std::merge(std::make_move_iterator(ours.begin()), std::make_move_iterator(ours.end()),
                   std::make_move_iterator(theirs.begin()), std::make_move_iterator(theirs.end()),
                   std::back_inserter(merged), BySeedOrder);
        ours = std::move(merged);
    }
}

TuneResults TuneResults::Filtered(const std::function<bool(const TunePlayer&)>& keep) const {
    TuneResults kept;
    for (const TuneConfig& config : configs) {
        // A configuration is kept even if none of its players are, so indices mean the same in the
        // filtered results. Players are visited in seed order, which the copy inherits.
        kept.configs.push_back({config.name, config.remoteValues, {}});
        for (const TunePlayer& player : config.players)
            if (keep(player)) kept.configs.back().players.push_back(player);
    }
    return kept;
}

std::optional<std::size_t> TuneResults::FindConfig(std::string_view name) const {
    const std::lock_guard lock(mutex);
    for (std::size_t c = 0; c < configs.size(); ++c) {
        if (configs[c].name == name) return c;
    }
    return std::nullopt;
}
