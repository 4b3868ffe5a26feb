/*
 * Checks the container that gathers samples by configuration and player: its content is the same
 * however the samples arrive, and it refuses what contradicts what it holds. Whole runs from the
 * fixture are the reference for shards merged out of order and for threads recording at once. The
 * refusal tests share one pattern: copy the results, try the bad call through ErrorOf, then check
 * the message and compare the content with the copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "app/tune/report/TuneResults.h"
#include "support/TuneFixture.h"

namespace {

using tune_fixture::Sample;
using tune_fixture::Shard;
using tune_fixture::TwoConfigs;

TEST(TuneResults, ShardsMergedInAnyOrderEqualTheWholeRun) {
    const TuneResults whole = TwoConfigs(9, 12);
    TuneResults merged;
    // Nine players don't divide evenly by four, so the shards differ in size as well as in order.
    for (const int index : {3, 1, 0, 2}) merged.Merge(Shard(index, 4, 9, 12));
    EXPECT_EQ(merged, whole);
}

// The runner's workers record their players side by side into one results object.
TEST(TuneResults, RecordsFromSeveralThreadsAtOnce) {
    const TuneResults whole = TwoConfigs(12, 20);
    TuneResults shared;
    // The configurations are all added before a thread starts; the workers only record into them
    // by index.
    for (const TuneConfig& config : whole.Configs()) {
        shared.AddConfig(config.name, config.remoteValues);
    }
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker) {
        // worker is captured by value, since the loop changes it while earlier threads are still
        // running.
        workers.emplace_back([&, worker] {
            for (std::size_t c = 0; c < whole.Configs().size(); ++c) {
                for (const TunePlayer& player : whole.Configs()[c].players) {
                    // Seeds are split by remainder, so one player's samples all come from one
                    // thread, while the threads share the configurations.
                    if (player.seed % 4 != worker) continue;
                    for (const TuneSample& sample : player.samples) {
                        shared.Record(c, player.seed, player.style, sample);
                    }
                }
            }
        });
    }
    // The comparison must wait for this, or it would read while workers write. A std::thread
    // destroyed without a join ends the program.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(shared, whole);
}

TEST(TuneResults, PlayersAndTurnsComeOutInOrder) {
    TuneResults results;
    results.AddConfig("a", nlohmann::json::object());
    for (const int seed : {3, 1, 2}) {
        // Turn 0 arrives after turn 2, so a sample has to be put in its place by turn number and
        // not merely appended.
        for (const int turn : {2, 0, 1}) results.Record(0, seed, "s", Sample(0, seed, turn));
    }
    std::vector<int> seeds, turns;
    for (const TunePlayer& player : results.Configs()[0].players) {
        seeds.push_back(player.seed);
        if (player.seed == 3) {
            for (const TuneSample& sample : player.samples) turns.push_back(sample.turn);
        }
    }
    EXPECT_EQ(seeds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2}));
}

// The message of the TuneResults::Error that act throws, or "accepted".
std::string ErrorOf(const std::function<void()>& act) {
    // Just this error type is caught; another exception leaves the function and fails the test.
    try {
        act();
    } catch (const TuneResults::Error& error) {
        return error.what();
    }
    return "accepted";
}

TuneSample At(int turn, double seconds) {
    TuneSample sample;
    sample.turn = turn;
    sample.seconds = seconds;
    return sample;
}

struct RefusedSampleCase {
    const char* name;
    std::function<void(TuneResults&)>
        record;  // after player 1 played turn 1 at 10 s, turn 3 at 30 s
    const char* error;
};
void PrintTo(const RefusedSampleCase& c, std::ostream* out) { *out << c.name; }

class RefusedSamples : public testing::TestWithParam<RefusedSampleCase> {};

// A sample that contradicts what a player already did is refused with a message that names the
// player, and nothing changes.
TEST_P(RefusedSamples, ThrowAndChangeNothing) {
    TuneResults results;
    results.AddConfig("default.json", nlohmann::json::object());
    results.Record(0, 1, "cheapest-first", At(1, 10));
    results.Record(0, 1, "cheapest-first", At(3, 30));
    // A full copy, so that the last check can see a partial change, such as a player 2 left behind
    // by a refused first sample.
    const TuneResults before = results;
    const std::string error = ErrorOf([&] { GetParam().record(results); });
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(results, before);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Turns 1 and 3 are at 10 s and 30 s, so for turn 2 a time of 5 s is too early and 31 s too late:
// a sample is checked against both neighbours. Player 2 has no samples yet, so those cases fail on
// the sample's own values. NaN compares false with every number, so a test for less than zero
// alone would let it in.
INSTANTIATE_TEST_SUITE_P(
    TuneResults, RefusedSamples,
    testing::Values(
        RefusedSampleCase{"SameTurnTwice",
                          [](TuneResults& r) { r.Record(0, 1, "cheapest-first", At(1, 10)); },
                          "player 1 of \"default.json\" has turn 1 twice"},
        RefusedSampleCase{"AnotherStyle",
                          [](TuneResults& r) { r.Record(0, 1, "locks-first", At(2, 20)); },
                          "plays both \"cheapest-first\" and \"locks-first\""},
        RefusedSampleCase{"PlayTimeBeforeAnEarlierTurn",
                          [](TuneResults& r) { r.Record(0, 1, "cheapest-first", At(2, 5)); },
                          "play time goes back at turn 2"},
        RefusedSampleCase{"PlayTimeAfterALaterTurn",
                          [](TuneResults& r) { r.Record(0, 1, "cheapest-first", At(2, 31)); },
                          "play time goes back at turn 2"},
        RefusedSampleCase{"NegativeTurn",
                          [](TuneResults& r) { r.Record(0, 2, "cheapest-first", At(-1, 0)); },
                          "turn -1"},
        RefusedSampleCase{"NegativePlayTime",
                          [](TuneResults& r) { r.Record(0, 2, "cheapest-first", At(0, -1)); },
                          "negative or not finite"},
        RefusedSampleCase{"PlayTimeNotANumber",
                          [](TuneResults& r) { r.Record(0, 2, "cheapest-first", At(0, nan)); },
                          "negative or not finite"},
        RefusedSampleCase{"InfiniteMetric",
                          [](TuneResults& r) {
                              // Turn 2 at 20 s fits between its neighbours, which leaves the
                              // metric as the only reason to refuse.
                              TuneSample sample = At(2, 20);
                              sample.metrics.coins = infinity;
                              r.Record(0, 1, "cheapest-first", sample);
                          },
                          "coins is not finite"},
        RefusedSampleCase{"ConfigurationNamedTwice",
                          [](TuneResults& r) { r.AddConfig("default.json", {}); },
                          "two configurations are called \"default.json\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedShardCase {
    const char* name;
    std::function<TuneResults()> shard;
    const char* error;
};
void PrintTo(const RefusedShardCase& c, std::ostream* out) { *out << c.name; }

class RefusedShards : public testing::TestWithParam<RefusedShardCase> {};

TEST_P(RefusedShards, ThrowAndChangeNothing) {
    // Holds players 2 and 4, whose seeds leave remainder 0.
    TuneResults merged = Shard(0, 2, 4, 3);
    const TuneResults before = merged;
    const std::string error = ErrorOf([&] { merged.Merge(GetParam().shard()); });
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(merged, before);
}

// There are no players in these results, so a merge can be refused only over the configurations.
TuneResults WithConfigs(const std::vector<std::pair<std::string, nlohmann::json>>& configs) {
    TuneResults results;
    for (const auto& [name, values] : configs) results.AddConfig(name, values);
    return results;
}

// Shards belong together only when the names, the values and the number of configurations agree;
// 251 in place of 250 is enough to part them.
INSTANTIATE_TEST_SUITE_P(
    TuneResults, RefusedShards,
    testing::Values(
        RefusedShardCase{"TheSamePlayerAgain", [] { return Shard(0, 2, 4, 3); },
                         "player 2 of \"default.json\" is in two shards"},
        RefusedShardCase{"AnOverlappingPlayer",
                         [] {
                             // Players 1 and 3 are new and the clash sits in the second
                             // configuration, so a merge that copied as it went would already have
                             // changed the first. Turn 9 is beyond the three turns played: a
                             // shared player is refused even without a turn in common.
                             TuneResults shard = Shard(1, 2, 4, 3);
                             shard.Record(1, 4, tune_fixture::styles[0], Sample(1, 4, 9));
                             return shard;
                         },
                         "player 4 of \"halved.json\" is in two shards"},
        RefusedShardCase{"OtherValues",
                         [] {
                             return WithConfigs(
                                 {{"default.json", tune_fixture::RemoteValues(500, 3)},
                                  {"halved.json", tune_fixture::RemoteValues(251, 4)}});
                         },
                         "different configurations"},
        RefusedShardCase{"OtherNames",
                         [] {
                             return WithConfigs(
                                 {{"default.json", tune_fixture::RemoteValues(500, 3)},
                                  {"half.json", tune_fixture::RemoteValues(250, 4)}});
                         },
                         "different configurations"},
        RefusedShardCase{
            "OneConfigurationLess",
            [] {
                return WithConfigs({{"default.json", tune_fixture::RemoteValues(500, 3)}});
            },
            "different configurations"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
