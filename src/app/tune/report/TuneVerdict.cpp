/*
 * Compares configurations at a few points of the run. Checkpoints picks the points and ValuesAt
 * collects the players' values at one of them; Compare and Response both build on these values.
 * Compare sets the medians of two configurations against each other and has BootstrapDifference
 * put an interval around the difference, while Response lines up many configurations along one
 * numeric remote value. Nothing is kept between calls, and each interval gets a generator of its
 * own, so a row's interval does not depend on the rows before it.
 */
#include "app/tune/report/TuneVerdict.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneStatistics.h"

namespace {

constexpr int checkpointPercents[] = {25, 50, 100};
// Any fixed number: the intervals must not change from one run of the report to the next.
constexpr std::uint64_t bootstrapSeed = 0x7079'7261'6d69'6421;

double XOf(const TuneSample& sample, TuneAxis axis) {
    return axis == TuneAxis::turns ? sample.turn : sample.seconds;
}

// Sorts the caller's vector in place, because Quantile needs sorted input. The vector must not be
// empty.
double Median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return TuneStatistics::Quantile(values, 0.5);
}

// The median of one resample of sorted, drawn without building more than the indices: the
// draws are sorted positions into sorted, so the resample's order is theirs.
double ResampledMedian(std::span<const double> sorted, std::mt19937_64& draw,
                       std::vector<std::size_t>& picks) {
    picks.resize(sorted.size());
    // A plain remainder instead of std::uniform_int_distribution, whose results may differ between
    // standard libraries. Against 64-bit draws the remainder's bias is negligible.
    for (std::size_t& pick : picks) pick = static_cast<std::size_t>(draw() % sorted.size());
    const std::size_t n = picks.size();
    // With n = 4 this is index 2, the higher of the two middle picks. After nth_element the picks
    // before it are no larger, so the largest of them is the lower middle one, and no full sort is
    // needed.
    const std::size_t upper = n / 2;
    std::nth_element(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(upper),
                     picks.end());
    const double high = sorted[picks[upper]];
    if (n % 2 == 1) return high;
    const double low = sorted[*std::max_element(
        picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(upper))];
    return (low + high) / 2;
}

// An interval that touches 0 is unclear: 0 to 3 does not count as higher.
TuneVerdict::Word WordFor(const TuneVerdict::Interval& interval) {
    if (interval.low > 0) return TuneVerdict::Word::higher;
    if (interval.high < 0) return TuneVerdict::Word::lower;
    return TuneVerdict::Word::unclear;
}

}  // namespace

std::vector<TuneVerdict::Checkpoint> TuneVerdict::Checkpoints(const TuneResults& results) {
    std::vector<Checkpoint> checkpoints;
    for (const TuneAxis axis : {TuneAxis::turns, TuneAxis::playTime}) {
        bool any = false;
        double reached = 0;
        for (const TuneConfig& config : results.Configs()) {
            for (const TunePlayer& player : config.players) {
                // Requires at least one sample per player, as back() on an empty vector is
                // undefined.
                const double last = XOf(player.samples.back(), axis);
                reached = any ? std::min(reached, last) : last;
                any = true;
            }
        }
        if (!any || reached <= 0) continue;
        double previous = 0;
        for (const int percent : checkpointPercents) {
            // Rounding can make points meet. With 2 turns reached, 25 % is 0.5 and rounds to 1, 50
            // % is 1 again and is skipped, and 100 % is 2. With previous starting at 0, a point
            // rounded down to turn 0 is skipped too.
            double x = reached * percent / 100;
            if (axis == TuneAxis::turns) x = std::round(x);
            if (x <= previous) continue;
            checkpoints.push_back({axis, x, percent});
            previous = x;
        }
    }
    return checkpoints;
}

std::vector<double> TuneVerdict::ValuesAt(const TuneConfig& config, std::size_t metric,
                                          const Checkpoint& at) {
    std::vector<double> values;
    const auto field = tuneMetrics[metric].field;
    for (const TunePlayer& player : config.players) {
        // The first sample beyond the checkpoint, so the one before it is the value held,
        // including a sample exactly at x. A player whose first sample comes later adds nothing,
        // and the result can be shorter than the player list.
        const auto after =
            std::upper_bound(player.samples.begin(), player.samples.end(), at.x,
                             [&](double x, const TuneSample& s) { return x < XOf(s, at.axis); });
        if (after != player.samples.begin()) values.push_back(std::prev(after)->metrics.*field);
    }
    return values;
}

std::vector<TuneVerdict::Comparison> TuneVerdict::Compare(
    const TuneConfig& a, const TuneConfig& b, const std::vector<std::size_t>& metrics,
    const std::vector<Checkpoint>& checkpoints) {
    std::vector<Comparison> table;
    for (const std::size_t metric : metrics) {
        for (std::size_t c = 0; c < checkpoints.size(); ++c) {
            std::vector<double> valuesA = ValuesAt(a, metric, checkpoints[c]);
            std::vector<double> valuesB = ValuesAt(b, metric, checkpoints[c]);
            if (valuesA.empty() || valuesB.empty()) continue;
            Comparison row;
            row.metric = metric;
            row.at = checkpoints[c];
            row.playersA = static_cast<int>(valuesA.size());
            row.playersB = static_cast<int>(valuesB.size());
            row.medianA = Median(valuesA);
            row.medianB = Median(valuesB);
            row.difference = row.medianB - row.medianA;
            if (std::min(row.playersA, row.playersB) < fewestPlayers) {
                row.word = Word::tooFew;
            } else {
                // Gives each row its own seed: metric 2 at checkpoint 1 adds 129. Rows stay
                // distinct while there are at most 64 checkpoints; Checkpoints returns no more
                // than six.
                row.interval =
                    BootstrapDifference(valuesA, valuesB, bootstrapSeed + metric * 64 + c);
                row.word = WordFor(row.interval);
            }
            table.push_back(row);
        }
    }
    return table;
}

std::vector<TuneBandPoint> TuneVerdict::Response(const TuneResults& results, std::size_t metric,
                                                 const Checkpoint& at, const std::string& key) {
    std::vector<TuneBandPoint> curve;
    for (const TuneConfig& config : results.Configs()) {
        // A configuration without the key, or with a value that is not a number, has no place on
        // the x axis and is left out.
        const auto value = config.remoteValues.find(key);
        if (value == config.remoteValues.end() || !value->is_number()) continue;
        std::vector<double> values = ValuesAt(config, metric, at);
        if (values.empty()) continue;
        std::sort(values.begin(), values.end());
        curve.push_back({value->get<double>(), static_cast<int>(values.size()),
                         TuneStatistics::Quantile(values, TuneSeries::lowQuantile),
                         TuneStatistics::Quantile(values, 0.5),
                         TuneStatistics::Quantile(values, TuneSeries::highQuantile)});
    }
    std::sort(curve.begin(), curve.end(),
              [](const TuneBandPoint& a, const TuneBandPoint& b) { return a.x < b.x; });
    return curve;
}

TuneVerdict::Interval TuneVerdict::BootstrapDifference(std::span<const double> a,
                                                       std::span<const double> b,
                                                       std::uint64_t seed) {
    std::vector<double> sortedA(a.begin(), a.end()), sortedB(b.begin(), b.end());
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    // mt19937_64's numbers are fixed by the C++ standard, the same with every library.
    std::mt19937_64 draw(seed);
    // Shared by all the resamples to save allocations; ResampledMedian resizes it, since a and b
    // may differ in length.
    std::vector<std::size_t> picks;
    std::vector<double> differences(resamples);
    for (double& difference : differences)
        difference = ResampledMedian(sortedB, draw, picks) - ResampledMedian(sortedA, draw, picks);
    // With 2000 differences the lower end sits at position 1999 × 0.025 = 49.975, just below the
    // 51st smallest.
    std::sort(differences.begin(), differences.end());
    return {TuneStatistics::Quantile(differences, 0.025),
            TuneStatistics::Quantile(differences, 0.975)};
}
