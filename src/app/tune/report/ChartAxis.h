#pragma once

#include <string>
#include <vector>

// One axis of a chart: a range widened to round numbers, ticks at a round step inside it, and
// short labels for them (250, 1.5K, 2M).
class ChartAxis {
public:
    // The smallest of 1, 2 and 5 times a power of ten that is at least least (> 0).
    static double NiceStep(double least);

    // Whether the ends move out to the nearest ticks or stay where the data ends.
    enum class Ends { roundedOut, asGiven };

    // An axis from lo to hi (an empty range is widened by 1) with about targetTicks ticks.
    ChartAxis(double lo, double hi, int targetTicks, Ends ends);

    double Min() const { return min; }
    double Max() const { return max; }
    const std::vector<double>& Ticks() const { return ticks; }
    // A tick's label, thousands as K, millions as M and billions as B, with as many decimals as
    // the step needs there and no trailing zeros: 0, 500, 1K, 1.5K.
    std::string Label(double tick) const;

private:
    double step = 1;
    double min = 0;
    double max = 1;
    std::vector<double> ticks;
};
