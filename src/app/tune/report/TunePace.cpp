/*
 * Works out how soon simulated players get to fixed points of progress. Milestones picks the
 * points that suit the modes in play, TimesToReach collects one configuration's arrival times, and
 * ShareReached turns those times into a curve of percentages. ShareReached relies on the
 * increasing order that TimesToReach gives. Nothing is kept between calls.
 */
#include "app/tune/report/TunePace.h"

#include <algorithm>
#include <iterator>

#include "app/tune/report/TuneResults.h"

namespace {

// A field missing from tuneMetrics gives 0, the first metric, so the fields asked for below must
// be listed there.
std::size_t MetricIndex(double TuneMetrics::*field) {
    for (std::size_t m = 0; m < std::size(tuneMetrics); ++m)
        if (tuneMetrics[m].field == field) return m;
    return 0;
}

TuneBandPoint Share(double x, int players, double share) {
    return {x, players, share, share, share};
}

}  // namespace

// Only an explicit false means endless play; a missing key or a value of another type counts as
// level play. The type is tested before get, which throws on a mismatch.
bool TunePace::PlaysLevels(const TuneConfig& config) {
    const auto levels = config.remoteValues.find("use_level_based_gameplay");
    return levels == config.remoteValues.end() || !levels->is_boolean() || levels->get<bool>();
}

std::vector<TunePace::Milestone> TunePace::Milestones(const TuneResults& results) {
    const auto& configs = results.Configs();
    const bool levels = std::any_of(configs.begin(), configs.end(), PlaysLevels);
    const bool endless = std::any_of(configs.begin(), configs.end(),
                                     [](const TuneConfig& c) { return !PlaysLevels(c); });
    std::vector<Milestone> milestones;
    if (levels) {
        const std::size_t completed = MetricIndex(&TuneMetrics::levelsCompleted);
        for (const int level : {2, 3, 5})
            milestones.push_back({"level " + std::to_string(level), completed, level - 1.0});
    }
    if (endless) {
        const std::size_t rows = MetricIndex(&TuneMetrics::rows);
        for (const int row : {11, 15})
            milestones.push_back({"row " + std::to_string(row), rows, static_cast<double>(row)});
    }
    return milestones;
}

std::vector<double> TunePace::TimesToReach(const TuneConfig& config, const Milestone& milestone) {
    const auto field = tuneMetrics[milestone.metric].field;
    std::vector<double> times;
    for (const TunePlayer& player : config.players) {
        // The first sample at or above the mark counts, even if the metric falls later.
        const auto at = std::find_if(
            player.samples.begin(), player.samples.end(),
            [&](const TuneSample& sample) { return sample.metrics.*field >= milestone.reached; });
        if (at != player.samples.end()) times.push_back(at->seconds);
    }
    std::sort(times.begin(), times.end());
    return times;
}

std::vector<TuneBandPoint> TunePace::ShareReached(const std::vector<double>& times, int players,
                                                  double until) {
    std::vector<TuneBandPoint> curve = {Share(0, players, 0)};
    // Without players there is no share to divide by, so the curve is the single point at 0.
    if (players <= 0) return curve;
    // With times 10, 10 and 30, four players and until 60, the points are (0, 0), (10, 0), (10,
    // 25), (10, 50), (30, 50), (30, 75) and (60, 75).
    for (std::size_t i = 0; i < times.size() && times[i] <= until; ++i) {
        const double before = 100.0 * static_cast<double>(i) / players;
        const double after = 100.0 * static_cast<double>(i + 1) / players;
        // Several players at the same moment make one step.
        if (curve.back().x != times[i]) curve.push_back(Share(times[i], players, before));
        curve.push_back(Share(times[i], players, after));
    }
    curve.push_back(Share(until, players, curve.back().median));
    return curve;
}
