/*
 * Checks the arithmetic behind the tune report with tables of small cases worked by hand:
 * quantiles of sorted values, samples carried onto a grid, and the ticks and labels of a chart
 * axis. Each group has a case struct, a parameterised test that makes the call, and a list of
 * cases whose names become the test names. The cases share no state, so a new one needs only
 * another entry in its list, under a name not yet used there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/tune/report/ChartAxis.h"
#include "app/tune/report/TuneStatistics.h"

namespace {

// The values must already be in ascending order, and p runs from 0 to 1.
struct QuantileCase {
    const char* name;
    std::vector<double> sorted;
    double p;
    double expected;
};
// The test framework finds this by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const QuantileCase& c, std::ostream* out) { *out << c.name; }

class Quantiles : public testing::TestWithParam<QuantileCase> {};

// h = (n − 1)·p, then the step from sorted[⌊h⌋] to the next value, by the fraction of h.
TEST_P(Quantiles, InterpolateLinearlyBetweenOrderStatistics) {
    // The comparison allows for the last few bits of rounding, since results such as 1.3 are
    // computed from fractions that binary cannot hold exactly.
    EXPECT_DOUBLE_EQ(TuneStatistics::Quantile(GetParam().sorted, GetParam().p),
                     GetParam().expected);
}

// For NinetiethOfFour, h = 3 × 0.9 = 2.7, so the result is 3 + 0.7 × (4 − 3) = 3.7. With p = 1, h
// is the last index itself and there is no next value to step to. With a single value h is 0 for
// whatever p is given.
INSTANTIATE_TEST_SUITE_P(
    TuneStatistics, Quantiles,
    testing::Values(QuantileCase{"OneValueIsEveryQuantile", {7}, 0.1, 7},
                    QuantileCase{"OneValueAtTheTop", {7}, 0.9, 7},
                    QuantileCase{"MedianOfEvenCountIsTheMidpoint", {1, 2, 3, 4}, 0.5, 2.5},
                    QuantileCase{"TenthOfFour", {1, 2, 3, 4}, 0.1, 1.3},
                    QuantileCase{"NinetiethOfFour", {1, 2, 3, 4}, 0.9, 3.7},
                    QuantileCase{"TenthOfTwo", {0, 10}, 0.1, 1},
                    QuantileCase{"MedianOfOddCountIsTheMiddle", {1, 5, 100}, 0.5, 5},
                    QuantileCase{"TiesStayPut", {5, 5, 5}, 0.9, 5},
                    QuantileCase{"TenthOfTen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.1, 1.9},
                    QuantileCase{"NinetiethOfTen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.9, 9.1},
                    QuantileCase{"ZeroIsTheLeast", {2, 4, 8}, 0, 2},
                    QuantileCase{"OneIsTheGreatest", {2, 4, 8}, 1, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The entries of xs and values belong together by index, with xs ascending and repeats allowed.
// The expected list has one entry per grid point, empty where the grid point comes before the
// first sample.
struct ResampleCase {
    const char* name;
    std::vector<double> xs;
    std::vector<double> values;
    std::vector<double> grid;
    std::vector<std::optional<double>> expected;
};
void PrintTo(const ResampleCase& c, std::ostream* out) { *out << c.name; }

class Resampling : public testing::TestWithParam<ResampleCase> {};

// At each grid point a player holds what its last sample at or before it said.
TEST_P(Resampling, HoldsTheLastSampleAtOrBefore) {
    const ResampleCase& c = GetParam();
    // Exact equality is right here, because resampling passes sample values on and computes no new
    // ones.
    EXPECT_EQ(TuneStatistics::Resample(c.xs, c.values, c.grid), c.expected);
}

constexpr std::nullopt_t none = std::nullopt;

// In SamplesSkippedBetweenPoints the step from 0 to 3.5 passes the samples at 1, 2 and 3 at once,
// and the last of them gives 30. In SamplesAtOneTimeTheLaterWins two samples lie at 5, and the
// second one, 2, is held.
INSTANTIATE_TEST_SUITE_P(
    TuneStatistics, Resampling,
    testing::Values(
        ResampleCase{"BeforeTheFirstSampleNothing", {10, 20}, {1, 2}, {0, 9.9}, {none, none}},
        ResampleCase{"OnASampleItsValue", {10, 20}, {1, 2}, {10, 20}, {1, 2}},
        ResampleCase{"BetweenSamplesTheEarlier", {10, 20, 30}, {1, 2, 3}, {15, 29.9}, {1, 2}},
        ResampleCase{"AfterTheLastSampleTheLast", {10, 20}, {1, 2}, {25, 1000}, {2, 2}},
        ResampleCase{
            "SeveralPointsBetweenTwoSamples", {0, 60}, {0, 5}, {0, 20, 40, 60}, {0, 0, 0, 5}},
        ResampleCase{"SamplesAtOneTimeTheLaterWins", {0, 5, 5}, {0, 1, 2}, {5}, {2}},
        ResampleCase{
            "SamplesSkippedBetweenPoints", {1, 2, 3, 4}, {10, 20, 30, 40}, {0, 3.5}, {none, 30}},
        ResampleCase{"NoSamplesNothing", {}, {}, {0, 1}, {none, none}}),
    [](const auto& info) { return std::string(info.param.name); });

// The range and wanted tick count go in, and the labels and final ends come out. The ends differ
// from lo and hi when the axis is rounded out or the range is empty.
struct AxisCase {
    const char* name;
    double lo, hi;
    int ticks;
    ChartAxis::Ends ends;
    std::vector<std::string> labels;
    double min, max;
};
void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.name; }

class ChartAxes : public testing::TestWithParam<AxisCase> {};

// The tick count is a wish and not a promise, because the step has to be a round number: asking
// for 5 gives six labels from 0 to 23 but four from 0 to 1500.
TEST_P(ChartAxes, TickAtRoundStepsWithShortLabels) {
    const AxisCase& c = GetParam();
    const ChartAxis axis(c.lo, c.hi, c.ticks, c.ends);
    std::vector<std::string> labels;
    for (const double tick : axis.Ticks()) labels.push_back(axis.Label(tick));
    EXPECT_EQ(labels, c.labels);
    EXPECT_DOUBLE_EQ(axis.Min(), c.min);
    EXPECT_DOUBLE_EQ(axis.Max(), c.max);
}

using Ends = ChartAxis::Ends;

// With roundedOut, 0 to 23 in steps of 5 ends at 25, the next tick. With asGiven, 0 to 437 keeps
// its end at 437 and the last tick is 400. The empty range from 5 to 5 has no length to divide, so
// it becomes 5 to 6 in steps of 0.2.
INSTANTIATE_TEST_SUITE_P(
    ChartAxis, ChartAxes,
    testing::Values(
        AxisCase{"RoundedOutToTheNextTick",
                 0,
                 23,
                 5,
                 Ends::roundedOut,
                 {"0", "5", "10", "15", "20", "25"},
                 0,
                 25},
        AxisCase{"ThousandsAsK", 0, 1500, 5, Ends::roundedOut, {"0", "500", "1K", "1.5K"}, 0, 1500},
        AxisCase{"MillionsAsM",
                 0,
                 2.4e6,
                 5,
                 Ends::roundedOut,
                 {"0", "500K", "1M", "1.5M", "2M", "2.5M"},
                 0,
                 2.5e6},
        AxisCase{"BillionsAsB",
                 0,
                 2.1e9,
                 5,
                 Ends::roundedOut,
                 {"0", "500M", "1B", "1.5B", "2B", "2.5B"},
                 0,
                 2.5e9},
        AxisCase{"TenthsWithoutRoundingNoise",
                 0,
                 0.3,
                 3,
                 Ends::roundedOut,
                 {"0", "0.1", "0.2", "0.3"},
                 0,
                 0.3},
        AxisCase{"EndsAsGivenKeepTicksInside",
                 0,
                 437,
                 6,
                 Ends::asGiven,
                 {"0", "100", "200", "300", "400"},
                 0,
                 437},
        AxisCase{"RankFromOneRoundsDownToZero",
                 1,
                 980,
                 5,
                 Ends::roundedOut,
                 {"0", "200", "400", "600", "800", "1K"},
                 0,
                 1000},
        AxisCase{"NegativeTicks",
                 -1500,
                 0,
                 3,
                 Ends::roundedOut,
                 {"-1.5K", "-1K", "-500", "0"},
                 -1500,
                 0},
        AxisCase{"EmptyRangeWidenedByOne",
                 5,
                 5,
                 5,
                 Ends::roundedOut,
                 {"5", "5.2", "5.4", "5.6", "5.8", "6"},
                 5,
                 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
