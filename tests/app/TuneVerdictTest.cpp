#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tune/report/TunePace.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneVerdict.h"

namespace {

// Two configurations of players players, four turns of 10 s each; a player's coins at a turn
// are seed × 10 + turn under "a.json" and that plus shift under "b.json", so B's median is A's
// plus shift and the spread is the same.
TuneResults Shifted(int players, double shift) {
    TuneResults results;
    results.AddConfig("a.json", nlohmann::json::object());
    results.AddConfig("b.json", nlohmann::json::object());
    for (std::size_t config = 0; config < 2; ++config) {
        for (int seed = 1; seed <= players; ++seed) {
            for (int turn = 0; turn <= 4; ++turn) {
                TuneSample sample;
                sample.turn = turn;
                sample.seconds = 10.0 * turn;
                sample.metrics.coins = seed * 10 + turn + (config == 1 ? shift : 0);
                sample.metrics.levelsCompleted = turn >= seed % 5 ? 1 : 0;
                results.Record(config, seed, "cheapest-first", sample);
            }
        }
    }
    return results;
}

const std::size_t coins = 0;

struct VerdictCase {
    const char* name;
    int players;
    double shift;
    TuneVerdict::Word word;
};
void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }

class Verdicts : public testing::TestWithParam<VerdictCase> {};

// The word follows where the interval lies; with too few players there is no interval to go by.
TEST_P(Verdicts, SayWhereTheIntervalLies) {
    const TuneResults results = Shifted(GetParam().players, GetParam().shift);
    const auto& configs = results.Configs();
    const std::vector<TuneVerdict::Comparison> rows =
        TuneVerdict::Compare(configs[0], configs[1], {coins}, TuneVerdict::Checkpoints(results));
    ASSERT_EQ(rows.size(), 6u) << "three turns and three play times";
    for (const TuneVerdict::Comparison& row : rows) {
        EXPECT_EQ(row.word, GetParam().word) << row.at.x;
        EXPECT_DOUBLE_EQ(row.difference, GetParam().shift) << row.at.x;
        EXPECT_EQ(row.playersA, GetParam().players);
        if (row.word == TuneVerdict::Word::tooFew) continue;
        EXPECT_LE(row.interval.low, row.difference);
        EXPECT_GE(row.interval.high, row.difference);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TuneVerdict, Verdicts,
    testing::Values(VerdictCase{"ClearlyHigher", 40, 150, TuneVerdict::Word::higher},
                    VerdictCase{"ClearlyLower", 40, -150, TuneVerdict::Word::lower},
                    VerdictCase{"TheSame", 40, 0, TuneVerdict::Word::unclear},
                    // A shift well inside the players' spread of 400 coins.
                    VerdictCase{"LostInTheSpread", 40, 15, TuneVerdict::Word::unclear},
                    VerdictCase{"TooFewPlayers", 9, 150, TuneVerdict::Word::tooFew}),
    [](const auto& info) { return std::string(info.param.name); });

// Seeded: the page is the same bytes on every run.
TEST(TuneVerdict, TheSameValuesGiveTheSameInterval) {
    const std::vector<double> a = {3, 9, 1, 7, 7, 2, 8, 4, 6, 5, 0, 11};
    const std::vector<double> b = {5, 2, 9, 13, 6, 6, 1, 12, 8, 7, 4, 10};
    const TuneVerdict::Interval first = TuneVerdict::BootstrapDifference(a, b, 42);
    const TuneVerdict::Interval again = TuneVerdict::BootstrapDifference(a, b, 42);
    EXPECT_EQ(first.low, again.low);
    EXPECT_EQ(first.high, again.high);
    EXPECT_LT(first.low, first.high);
}

// A quarter, a half and the whole of the turns and of the play time every player reached.
TEST(TuneVerdict, CheckpointsAtAQuarterAHalfAndTheEnd) {
    std::vector<std::pair<double, int>> points;
    for (const TuneVerdict::Checkpoint& at : TuneVerdict::Checkpoints(Shifted(3, 0)))
        points.emplace_back(at.x, at.percent);
    EXPECT_EQ(points, (std::vector<std::pair<double, int>>{
                          {1, 25}, {2, 50}, {4, 100}, {10, 25}, {20, 50}, {40, 100}}));
}

// The pace: the play time at which each player first completed a level, and the share of
// players there by each moment as steps.
TEST(TunePace, TimesToReachAndTheShareThereByEachMoment) {
    const TuneResults results = Shifted(5, 0);
    const std::vector<TunePace::Milestone> milestones = TunePace::Milestones(results);
    ASSERT_EQ(milestones.size(), 3u) << "levels 2, 3 and 5 where levels are played";
    EXPECT_EQ(milestones[0].name, "level 2");
    // Seeds 1..5 complete their level at turns 1, 2, 3, 4 and 0.
    const std::vector<double> times = TunePace::TimesToReach(results.Configs()[0], milestones[0]);
    EXPECT_EQ(times, (std::vector<double>{0, 10, 20, 30, 40}));
    EXPECT_TRUE(TunePace::TimesToReach(results.Configs()[0], milestones[1]).empty());

    std::vector<std::pair<double, double>> steps;
    for (const TuneBandPoint& point : TunePace::ShareReached({10, 10, 30}, 4, 50))
        steps.emplace_back(point.x, point.median);
    EXPECT_EQ(steps, (std::vector<std::pair<double, double>>{
                         {0, 0}, {10, 0}, {10, 25}, {10, 50}, {30, 50}, {30, 75}, {50, 75}}));
}

TEST(TunePace, EndlessPlayCountsRows) {
    TuneResults results;
    results.AddConfig("endless.json", {{"use_level_based_gameplay", false}});
    const std::vector<TunePace::Milestone> milestones = TunePace::Milestones(results);
    ASSERT_EQ(milestones.size(), 2u);
    EXPECT_EQ(milestones[0].name, "row 11");
    EXPECT_EQ(milestones[1].name, "row 15");
    EXPECT_EQ(tuneMetrics[milestones[1].metric].field, &TuneMetrics::rows);
}

}  // namespace
