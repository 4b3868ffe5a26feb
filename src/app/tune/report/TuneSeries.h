#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TuneResults;
struct TuneConfig;

// What a chart is drawn against.
enum class TuneAxis { turns, playTime };

// One point of a configuration's curve: the quantiles across its players at one x.
struct TuneBandPoint {
    double x = 0;     // a turn, or seconds of simulated play
    int players = 0;  // the players counted
    double low = 0;   // lowQuantile, the band's lower edge
    double median = 0;
    double high = 0;  // highQuantile, the band's upper edge

    bool operator==(const TuneBandPoint&) const = default;
};

// Everything one chart draws: a metric against one axis, one curve per configuration.
struct TuneChartSeries {
    std::size_t metric = 0;  // index into tuneMetrics
    TuneAxis axis = TuneAxis::turns;
    std::vector<std::vector<TuneBandPoint>> curves;  // one per configuration, in their order
};

// The medians and bands the report draws, computed from the players' samples. Every point of a
// configuration's curve counts every one of its players: a curve runs over the turns (or play
// time) that all its players reached, from the latest first sample to the earliest last one.
// Between samples a player holds the value of its last sample (TuneStatistics::Resample): the
// players' turns end at different times, so play-time curves need a common grid.
class TuneSeries {
public:
    static constexpr double lowQuantile = 0.1;
    static constexpr double highQuantile = 0.9;
    // A curve has at most about this many points: a grid of 1, 2 or 5 × 10^k turns or seconds,
    // plus both ends of the range, so a long run stays a small file.
    static constexpr int maxPoints = 400;

    // One chart per metric and axis: by tuneMetrics order, turns before play time.
    static std::vector<TuneChartSeries> Compute(const TuneResults& results);

    // The same series as CSV, one row per point: metric, axis ("turn" or "seconds", the unit of
    // x), config, x, players, p10, median, p90.
    static std::string Csv(const TuneResults& results, const std::vector<TuneChartSeries>& charts);
};
