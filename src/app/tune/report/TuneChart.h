#pragma once

#include <string>
#include <vector>

#include "app/tune/report/TuneSeries.h"

// One chart of the report as inline SVG: for each configuration its median as a line and its
// 10–90 % band as a translucent area, axes with ticks and their units, a legend above the plot.
// Sized by a viewBox, so it scales with the page.
struct TuneChart {
    struct Curve {
        std::string label;   // the configuration's name
        std::string colour;  // a CSS colour such as "#0072B2"
        const std::vector<TuneBandPoint>* points = nullptr;
    };

    static constexpr int width = 600;
    static constexpr int height = 360;

    std::string title;
    std::string xLabel;          // with its unit: "Turns", "Play time (hours)"
    double xPerUnit = 1;         // x values are divided by this: 3600 draws seconds as hours
    std::string yLabel;          // the metric's unit
    bool lowerIsBetter = false;  // the y axis runs downwards, best at the top
    bool bands = true;           // false: lines alone (a share of players, say)
    double yMax = 0;             // when above 0, the y axis ends there (100 for a share in %)
    bool markPoints = false;     // a dot on each median point: x is a setting, not a time

    std::vector<Curve> curves;

    std::string Svg() const;
};
