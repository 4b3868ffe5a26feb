#pragma once

#include <optional>
#include <span>
#include <vector>

// The two steps from many players' samples to one curve with its band.
class TuneStatistics {
public:
    // The p-quantile (0 ≤ p ≤ 1) of sorted, non-empty values, interpolated linearly between order
    // statistics: with h = (n − 1)·p, the value at index ⌊h⌋ plus (h − ⌊h⌋) times the step to the
    // next one (the rule spreadsheets and most statistics packages use by default). The median of
    // 1, 2, 3, 4 is 2.5; the 0.1-quantile of 0, 10 is 1.
    static double Quantile(std::span<const double> sorted, double p);

    // A player's values resampled onto grid: at each grid x, the value of the last sample at or
    // before x, which is what the player held then; none before the first sample. xs are the
    // samples' positions in increasing order, values their values; grid is increasing too.
    static std::vector<std::optional<double>> Resample(std::span<const double> xs,
                                                       std::span<const double> values,
                                                       std::span<const double> grid);
};
