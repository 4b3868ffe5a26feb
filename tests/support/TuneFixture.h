#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/tune/report/TuneResults.h"

// Made-up tuning results of two configurations that differ in two values, shaped like a run's:
// players that play turns of different lengths (with fractions of a second), coins that rise
// and fall as they are spent, levels that step up.
namespace tune_fixture {

inline const char* const styles[] = {"cheapest-first", "save-for-ball-count", "locks-first",
                                     "cheapest-first+adverts"};

inline nlohmann::json RemoteValues(int ballCountPrice, int giftBoxFrequency) {
    return {{"ball_count_start_price", ballCountPrice},
            {"ball_damage_start_price", 50},
            {"gift_box_frequency", giftBoxFrequency},
            {"jump_speed", 0.055},
            {"use_meter", true}};
}

inline TuneSample Sample(int config, int seed, int turn) {
    TuneSample sample;
    sample.turn = turn;
    sample.seconds = turn * (24.0 + seed % 5 * 3.5 - config * 2) + (turn > 0 ? 0.125 * seed : 0);
    TuneMetrics& m = sample.metrics;
    m.coins = (turn * 137 + seed * 71) % (400 + 90 * turn) * (1 + config);
    m.ballCountLevel = (turn * (2 + config) + seed) / 7;
    m.ballDamageLevel = (turn * 3 + seed % 4) / 5;
    m.incomeLevel = turn / (3 + seed % 2);
    m.rows = turn * 2 + seed % 3 + config * turn / 2;
    m.levelsCompleted = turn / 6;
    m.leaderboardRank = 1000 - (turn * (9 + seed % 4)) % 999;
    m.advertsWatched = seed % 2 ? turn / 4 : 0;
    m.interstitialsShown = 0;  // a metric no player moves
    m.giftBoxesOpened = turn / (3 + config);
    return sample;
}

// Players 1..players under "default.json" and "halved.json", each with turns 0..turns.
inline TuneResults TwoConfigs(int players, int turns) {
    TuneResults results;
    results.AddConfig("default.json", RemoteValues(500, 3));
    results.AddConfig("halved.json", RemoteValues(250, 4));
    for (std::size_t config = 0; config < 2; ++config) {
        for (int seed = 1; seed <= players; ++seed) {
            for (int turn = 0; turn <= turns; ++turn) {
                results.Record(config, seed, styles[seed % 4],
                               Sample(static_cast<int>(config), seed, turn));
            }
        }
    }
    return results;
}

// Shard index of shards, with the players whose seed leaves that remainder, each recorded from its
// last turn back to its first: the order samples arrive in must not matter.
inline TuneResults Shard(int index, int shards, int players, int turns) {
    const TuneResults whole = TwoConfigs(players, turns);
    TuneResults shard;
    for (const TuneConfig& config : whole.Configs())
        shard.AddConfig(config.name, config.remoteValues);
    for (std::size_t c = 0; c < whole.Configs().size(); ++c) {
        for (const TunePlayer& player : whole.Configs()[c].players) {
            if (player.seed % shards != index) continue;
            for (auto s = player.samples.rbegin(); s != player.samples.rend(); ++s) {
                shard.Record(c, player.seed, player.style, *s);
            }
        }
    }
    return shard;
}

}  // namespace tune_fixture
