#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneSeries.h"

// Found by the test framework through the point's namespace, the global one.
static void PrintTo(const TuneBandPoint& p, std::ostream* out) {
    *out << "{x " << p.x << ", " << p.players << " players: " << p.low << " " << p.median << " "
         << p.high << "}";
}

namespace {

// Three players of coins = seconds (or turn × 10 for the first), whose turns end at different
// times; the third plays a turn more. Worked by hand below.
class ThreePlayers : public testing::Test {
protected:
    ThreePlayers() {
        results.AddConfig("a", nlohmann::json::object());
        results.AddConfig("nobody", nlohmann::json::object());
        Play(1, {0, 10, 20});
        Play(2, {0, 30, 60});
        Play(3, {0, 5, 10, 15});
        charts = TuneSeries::Compute(results);
    }
    void Play(int seed, const std::vector<double>& seconds) {
        for (std::size_t turn = 0; turn < seconds.size(); ++turn) {
            TuneSample sample;
            sample.turn = static_cast<int>(turn);
            sample.seconds = seconds[turn];
            sample.metrics.coins = seconds[turn];
            results.Record(0, seed, "s", sample);
        }
    }
    const TuneChartSeries& Coins(TuneAxis axis) const {
        for (const TuneChartSeries& chart : charts) {
            if (chart.metric == 0 && chart.axis == axis) return chart;
        }
        throw std::logic_error("no coins chart");
    }
    // The point at x, read as if it lay exactly there: grid times are multiples of a step that
    // binary fractions cannot hold exactly.
    static TuneBandPoint At(const std::vector<TuneBandPoint>& curve, double x) {
        for (TuneBandPoint point : curve) {
            if (std::abs(point.x - x) >= 1e-9) continue;
            point.x = x;
            return point;
        }
        throw std::logic_error("no point at " + std::to_string(x));
    }

    TuneResults results;
    std::vector<TuneChartSeries> charts;
};

TEST_F(ThreePlayers, EveryMetricHasAChartByTurnAndByPlayTime) {
    ASSERT_EQ(charts.size(), 2 * std::size(tuneMetrics));
    for (std::size_t i = 0; i < charts.size(); ++i) {
        EXPECT_EQ(charts[i].metric, i / 2);
        EXPECT_EQ(charts[i].axis, i % 2 ? TuneAxis::playTime : TuneAxis::turns);
        ASSERT_EQ(charts[i].curves.size(), 2u);
        EXPECT_TRUE(charts[i].curves[1].empty()) << "a configuration without players";
    }
}

// Turn 3, which only one player reached, is left out: every point counts every player.
TEST_F(ThreePlayers, TurnCurveRunsOverTheTurnsEveryPlayerReached) {
    const std::vector<TuneBandPoint>& curve = Coins(TuneAxis::turns).curves[0];
    ASSERT_EQ(curve.size(), 3u);
    // Turn 1: coins 5, 10, 30.
    EXPECT_EQ(curve[1], (TuneBandPoint{1, 3, 6, 10, 26}));
    EXPECT_EQ(curve[2], (TuneBandPoint{2, 3, 12, 20, 52}));
}

// The play-time curve ends at 15 s, where the third player's last turn ended; at each time a
// player holds what its last turn ended at or before gave it.
TEST_F(ThreePlayers, PlayTimeCurveHoldsEachPlayersLastTurn) {
    const std::vector<TuneBandPoint>& curve = Coins(TuneAxis::playTime).curves[0];
    ASSERT_FALSE(curve.empty());
    EXPECT_EQ(curve.front().x, 0);
    EXPECT_EQ(curve.back().x, 15);
    EXPECT_LE(curve.size(), static_cast<std::size_t>(TuneSeries::maxPoints) + 2);
    EXPECT_EQ(At(curve, 0), (TuneBandPoint{0, 3, 0, 0, 0}));
    // At 10 s the players hold 10, 0 and 10.
    EXPECT_EQ(At(curve, 10), (TuneBandPoint{10, 3, 2, 10, 10}));
    // At 15 s: 10, 0 and 15.
    EXPECT_EQ(At(curve, 15), (TuneBandPoint{15, 3, 2, 10, 14}));
    for (const TuneBandPoint& point : curve) EXPECT_EQ(point.players, 3);
}

TEST_F(ThreePlayers, CsvHasOneRowPerPointDrawn) {
    const std::string csv = TuneSeries::Csv(results, charts);
    std::size_t points = 0;
    for (const TuneChartSeries& chart : charts) {
        for (const auto& curve : chart.curves) points += curve.size();
    }
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "metric,axis,config,x,players,p10,median,p90");
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), points + 1);
    EXPECT_NE(csv.find("\ncoins,turn,a,1,3,6,10,26\n"), std::string::npos);
    EXPECT_NE(csv.find("\ncoins,seconds,a,15,3,2,10,14\n"), std::string::npos);
}

}  // namespace
