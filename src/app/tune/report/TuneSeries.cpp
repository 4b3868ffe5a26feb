/*
 * Condenses the players' samples into chart curves: for each metric and axis, one curve per
 * configuration, whose points give a low quantile, the median and a high quantile across its
 * players. Compute first finds the x range shared by a configuration's players, then one grid step
 * per axis for all configurations, and from these a grid for each. Curve resamples the players
 * onto that grid and summarises them point by point. Csv writes the finished curves as text and
 * needs the same results they were computed from, since it finds configuration names by curve
 * position.
 */
#include "app/tune/report/TuneSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/tune/report/ChartAxis.h"
#include "app/tune/report/CsvText.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneStatistics.h"

namespace {

// The order here indexes the grids in Compute and sets the order of the two charts within each
// metric.
constexpr TuneAxis axes[] = {TuneAxis::turns, TuneAxis::playTime};

double XOf(const TuneSample& sample, TuneAxis axis) {
    return axis == TuneAxis::turns ? sample.turn : sample.seconds;
}

struct Range {
    double first = 0;
    double last = 0;
};

// The x range every player of config reached, or none without players.
std::optional<Range> SharedRange(const TuneConfig& config, TuneAxis axis) {
    if (config.players.empty()) return std::nullopt;
    // Each player needs at least one sample, which Record ensures. Samples ascend in turn and
    // never go back in time, so front and back are the extremes on either axis.
    Range shared{XOf(config.players[0].samples.front(), axis),
                 XOf(config.players[0].samples.back(), axis)};
    for (const TunePlayer& player : config.players) {
        // The range shrinks to the overlap, so no point rests only on the players who lasted
        // longest: turns 0 to 40 and 0 to 25 give 0 to 25. Ranges 0 to 5 and 8 to 12 do not meet
        // and give none.
        shared.first = std::max(shared.first, XOf(player.samples.front(), axis));
        shared.last = std::min(shared.last, XOf(player.samples.back(), axis));
    }
    if (shared.first > shared.last) return std::nullopt;
    return shared;
}

// The grid step shared by every configuration's curve on this axis, so their points line up.
double GridStep(const std::vector<std::optional<Range>>& ranges, TuneAxis axis) {
    double lowest = 0, highest = 0;
    bool any = false;
    for (const std::optional<Range>& range : ranges) {
        if (!range) continue;
        // The first range found replaces the initial zeros; otherwise a lowest value above 0 would
        // be pulled down to 0.
        lowest = any ? std::min(lowest, range->first) : range->first;
        highest = any ? std::max(highest, range->last) : range->last;
        any = true;
    }
    const double least = (highest - lowest) / TuneSeries::maxPoints;
    // The spread is 0 when no configuration has a range or all ranges are the same single point. A
    // step of 1 then keeps Grid from dividing by zero.
    const double step = least > 0 ? ChartAxis::NiceStep(least) : 1;
    // Samples exist only at whole turns, so a finer step would add points without adding data.
    return axis == TuneAxis::turns ? std::max(step, 1.0) : step;
}

std::vector<double> Grid(const Range& range, double step) {
    std::vector<double> grid = {range.first};
    // The margin keeps a grid point a rounding error short of the end from doubling it.
    const double before = range.last - step * 1e-6;
    // Starts at the first multiple of step strictly above range.first: a range of 3 to 20 with
    // step 5 gives 3, 5, 10, 15, 20. Multiplying k instead of adding step repeatedly stops
    // rounding errors from building up and gives every configuration identical x values for the
    // same k.
    for (double k = std::floor(range.first / step) + 1; k * step < before; ++k) {
        grid.push_back(k * step);
    }
    // A range of a single point already has its one entry.
    if (range.last > range.first) grid.push_back(range.last);
    return grid;
}

// Each player's values of one metric held at each grid point: held[player][point].
std::vector<std::vector<std::optional<double>>> HeldValues(const TuneConfig& config,
                                                           const TuneMetric& metric, TuneAxis axis,
                                                           const std::vector<double>& grid) {
    std::vector<std::vector<std::optional<double>>> held;
    std::vector<double> xs, values;
    for (const TunePlayer& player : config.players) {
        xs.clear();
        values.clear();
        for (const TuneSample& sample : player.samples) {
            xs.push_back(XOf(sample, axis));
            values.push_back(sample.metrics.*metric.field);
        }
        held.push_back(TuneStatistics::Resample(xs, values, grid));
    }
    return held;
}

std::vector<TuneBandPoint> Curve(const TuneConfig& config, const TuneMetric& metric, TuneAxis axis,
                                 const std::vector<double>& grid) {
    const auto held = HeldValues(config, metric, axis, grid);
    std::vector<TuneBandPoint> curve;
    std::vector<double> atPoint;
    for (std::size_t g = 0; g < grid.size(); ++g) {
        atPoint.clear();
        for (const auto& player : held) {
            // Players with no value at this point are skipped, and the point's player count covers
            // only those that remain.
            if (player[g]) atPoint.push_back(*player[g]);
        }
        if (atPoint.empty()) continue;
        // One sort serves all three quantiles below.
        std::sort(atPoint.begin(), atPoint.end());
        curve.push_back({grid[g], static_cast<int>(atPoint.size()),
                         TuneStatistics::Quantile(atPoint, TuneSeries::lowQuantile),
                         TuneStatistics::Quantile(atPoint, 0.5),
                         TuneStatistics::Quantile(atPoint, TuneSeries::highQuantile)});
    }
    return curve;
}

}  // namespace

std::vector<TuneChartSeries> TuneSeries::Compute(const TuneResults& results) {
    const std::vector<TuneConfig>& configs = results.Configs();
    std::vector<std::vector<double>> grids[std::size(axes)];  // [axis][config]
    for (std::size_t a = 0; a < std::size(axes); ++a) {
        std::vector<std::optional<Range>> ranges;
        // Ranges depend on the axis but not on the metric, so the grids are made once here and
        // reused for every metric.
        for (const TuneConfig& config : configs) ranges.push_back(SharedRange(config, axes[a]));
        const double step = GridStep(ranges, axes[a]);
        for (const std::optional<Range>& range : ranges) {
            // An empty grid holds the place of a configuration without a shared range, so grids
            // stay aligned with configs; its curve comes out empty.
            grids[a].push_back(range ? Grid(*range, step) : std::vector<double>());
        }
    }
    std::vector<TuneChartSeries> charts;
    // Charts come out metric by metric, turns before play time, so metric m on axis a is at 2m +
    // a: metric 3 on play time is chart 7.
    for (std::size_t m = 0; m < std::size(tuneMetrics); ++m) {
        for (std::size_t a = 0; a < std::size(axes); ++a) {
            TuneChartSeries chart{m, axes[a], {}};
            for (std::size_t c = 0; c < configs.size(); ++c) {
                chart.curves.push_back(Curve(configs[c], tuneMetrics[m], axes[a], grids[a][c]));
            }
            charts.push_back(std::move(chart));
        }
    }
    return charts;
}

std::string TuneSeries::Csv(const TuneResults& results,
                            const std::vector<TuneChartSeries>& charts) {
    // The p10 and p90 columns carry each point's low and high, so these names must agree with
    // TuneSeries::lowQuantile and highQuantile.
    std::string text = "metric,axis,config,x,players,p10,median,p90\n";
    for (const TuneChartSeries& chart : charts) {
        const char* axis = chart.axis == TuneAxis::turns ? "turn" : "seconds";
        for (std::size_t c = 0; c < chart.curves.size(); ++c) {
            // The part shared by a curve's rows is built once. Only the configuration name comes
            // from the caller, so it alone goes through CsvText::Field.
            const std::string prefix = std::string(tuneMetrics[chart.metric].column) + ',' + axis +
                                       ',' + CsvText::Field(results.Configs()[c].name) + ',';
            for (const TuneBandPoint& point : chart.curves[c]) {
                text += prefix + CsvText::Number(point.x) + ',' + std::to_string(point.players) +
                        ',' + CsvText::Number(point.low) + ',' + CsvText::Number(point.median) +
                        ',' + CsvText::Number(point.high) + '\n';
            }
        }
    }
    return text;
}
