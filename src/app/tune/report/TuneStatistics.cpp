/*
 * Works out quantiles and step-wise resampled values from plain spans, keeping no state; the
 * caller must hand in its numbers already sorted.
 */
#include "app/tune/report/TuneStatistics.h"

#include <cassert>
#include <cmath>
#include <cstddef>

double TuneStatistics::Quantile(std::span<const double> sorted, double p) {
    assert(!sorted.empty() && p >= 0 && p <= 1);
    const double h = static_cast<double>(sorted.size() - 1) * p;
    const auto below = static_cast<std::size_t>(std::floor(h));
    // The last value has no next one to step towards: reached with p = 1, or with a single value.
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (h - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

std::vector<std::optional<double>> TuneStatistics::Resample(std::span<const double> xs,
                                                            std::span<const double> values,
                                                            std::span<const double> grid) {
    assert(xs.size() == values.size());
    std::vector<std::optional<double>> held;
    held.reserve(grid.size());
    // Never moves back: as both sequences increase, one pass over the samples serves the whole
    // grid.
    std::size_t next = 0;  // the first sample after the grid point so far
    for (const double x : grid) {
        while (next < xs.size() && xs[next] <= x) ++next;
        held.push_back(next == 0 ? std::nullopt : std::optional(values[next - 1]));
    }
    return held;
}
