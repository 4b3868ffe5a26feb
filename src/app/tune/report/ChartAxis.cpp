#include "app/tune/report/ChartAxis.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

double ChartAxis::NiceStep(double least) {
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        // The small margin keeps 0.3 from stepping past 2 × 0.1 by a rounding error.
        if (mantissa * power >= least * (1 - 1e-9)) return mantissa * power;
    }
    return 10 * power;
}

ChartAxis::ChartAxis(double lo, double hi, int targetTicks, Ends ends) {
    if (!(hi > lo)) hi = lo + 1;
    step = NiceStep((hi - lo) / std::max(1, targetTicks));
    // The margins keep a tick that lies on an end, but for a rounding error, on the axis.
    const bool roundOut = ends == Ends::roundedOut;
    const double first = roundOut ? std::floor(lo / step + 1e-9) : std::ceil(lo / step - 1e-9);
    const double last = roundOut ? std::ceil(hi / step - 1e-9) : std::floor(hi / step + 1e-9);
    min = roundOut ? first * step : lo;
    max = roundOut ? last * step : hi;
    for (double k = first; k <= last; ++k) ticks.push_back(k * step);
}

std::string ChartAxis::Label(double tick) const {
    struct Scale {
        double size;
        const char* suffix;
    };
    static constexpr Scale scales[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}, {1, ""}};
    if (std::abs(tick) < step * 1e-9) return "0";
    // Each tick by its own size, as 800 and 1K on one axis; the decimals show the step at that
    // size: 0.5 needs one decimal, 0.05 two.
    const Scale& scale = *std::find_if(std::begin(scales), std::end(scales), [&](const Scale& s) {
        return std::abs(tick) >= s.size * (1 - 1e-9) || s.size == 1;
    });
    const double scaledStep = step / scale.size;
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(scaledStep) - 1e-9)));
    std::string label = fmt::format("{:.{}f}", tick / scale.size, decimals);
    if (label.find('.') != std::string::npos) {
        label.erase(label.find_last_not_of('0') + 1);
        if (label.back() == '.') label.pop_back();
    }
    return label + scale.suffix;
}
