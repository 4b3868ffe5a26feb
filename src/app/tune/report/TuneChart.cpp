#include "app/tune/report/TuneChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/tune/report/ChartAxis.h"
#include "app/tune/report/HtmlText.h"

namespace {

// The plot area inside the chart, in the viewBox's units: room on the left for the y ticks'
// labels and the rotated unit, above for the title and the legend, below for the x ticks.
constexpr double plotLeft = 66, plotRight = TuneChart::width - 18;
constexpr double plotTop = 62, plotBottom = TuneChart::height - 52;
constexpr double bandOpacity = 0.2;
constexpr double bandEdgeOpacity = 0.55;
constexpr double minYSpan = 5;
// Legend labels beyond this are cut, so two long file names still fit one row.
constexpr std::size_t maxLegendLabel = 30;

struct Extent {
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
    void Add(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool Empty() const { return lo > hi; }
};

std::string Num(double v) { return fmt::format("{:.1f}", v); }

std::string Shortened(const std::string& label) {
    if (label.size() <= maxLegendLabel) return label;
    std::size_t cut = maxLegendLabel - 1;
    while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
    return label.substr(0, cut) + "…";
}

// Maps data to the plot area.
class Plot {
public:
    Plot(const TuneChart& chart, const ChartAxis& x, const ChartAxis& y)
        : chart(chart), x(x), y(y) {}

    double X(double value) const {
        const double v = value / chart.xPerUnit;
        return plotLeft + (v - x.Min()) / (x.Max() - x.Min()) * (plotRight - plotLeft);
    }
    double Y(double value) const {
        double share = (value - y.Min()) / (y.Max() - y.Min());
        if (chart.lowerIsBetter) share = 1 - share;
        return plotBottom - share * (plotBottom - plotTop);
    }

private:
    const TuneChart& chart;
    const ChartAxis& x;
    const ChartAxis& y;
};

std::string Text(double x, double y, const std::string& text, const char* attributes) {
    return fmt::format("<text x=\"{}\" y=\"{}\" {}>{}</text>", Num(x), Num(y), attributes,
                       HtmlText::Escaped(text));
}

std::string XAxis(const ChartAxis& axis, const Plot& plot, const TuneChart& chart) {
    std::string svg;
    for (const double tick : axis.Ticks()) {
        const double px = plot.X(tick * chart.xPerUnit);
        svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" class=\"tick\"/>",
                           Num(px), Num(plotBottom), Num(plotBottom + 5));
        svg += Text(px, plotBottom + 19, axis.Label(tick), "text-anchor=\"middle\"");
    }
    svg += Text((plotLeft + plotRight) / 2, TuneChart::height - 10, chart.xLabel,
                "text-anchor=\"middle\" class=\"axis-label\"");
    return svg;
}

std::string YAxis(const ChartAxis& axis, const Plot& plot, const TuneChart& chart) {
    std::string svg;
    for (const double tick : axis.Ticks()) {
        const double py = plot.Y(tick);
        svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" class=\"grid\"/>",
                           Num(plotLeft), Num(py), Num(plotRight));
        svg += Text(plotLeft - 8, py + 4, axis.Label(tick), "text-anchor=\"end\"");
    }
    const double middle = (plotTop + plotBottom) / 2;
    svg += fmt::format(
        "<text x=\"16\" y=\"{0}\" transform=\"rotate(-90 16 {0})\" text-anchor=\"middle\" "
        "class=\"axis-label\">{1}</text>",
        Num(middle), HtmlText::Escaped(chart.yLabel));
    return svg;
}

// Where the curves coincide (a value the configurations do not change) the later, thinner
// line runs inside the earlier one, and both stay visible.
double LineWidth(std::size_t curve) { return curve == 0 ? 3.0 : 1.8; }

std::string Points(const std::vector<TuneBandPoint>& points, const Plot& plot,
                   double TuneBandPoint::*value) {
    std::string list;
    for (const TuneBandPoint& p : points) {
        if (!list.empty()) list += ' ';
        list += Num(plot.X(p.x)) + ',' + Num(plot.Y(p.*value));
    }
    return list;
}

// Where two bands overlap their tints mix into a colour of neither; each band's own thin edges
// keep its extent readable there.
std::string Band(const TuneChart::Curve& curve, const Plot& plot) {
    const std::vector<TuneBandPoint>& points = *curve.points;
    if (points.empty()) return {};
    std::vector<TuneBandPoint> backwards(points.rbegin(), points.rend());
    std::string svg = fmt::format(
        "<polygon points=\"{} {}\" fill=\"{}\" fill-opacity=\"{}\"><title>{}: 10–90 % of "
        "players</title></polygon>",
        Points(points, plot, &TuneBandPoint::high), Points(backwards, plot, &TuneBandPoint::low),
        curve.colour, bandOpacity, HtmlText::Escaped(curve.label));
    for (double TuneBandPoint::*edge : {&TuneBandPoint::high, &TuneBandPoint::low}) {
        svg += fmt::format(
            "<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-opacity=\"{}\" "
            "stroke-width=\"1\"/>",
            Points(points, plot, edge), curve.colour, bandEdgeOpacity);
    }
    return svg;
}

std::string Dots(const TuneChart::Curve& curve, const Plot& plot) {
    std::string svg;
    for (const TuneBandPoint& p : *curve.points)
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"3.5\" fill=\"{}\"/>", Num(plot.X(p.x)),
                           Num(plot.Y(p.median)), curve.colour);
    return svg;
}

std::string Median(const TuneChart::Curve& curve, std::size_t index, const Plot& plot) {
    const std::vector<TuneBandPoint>& points = *curve.points;
    if (points.empty()) return {};
    if (points.size() == 1) {
        return fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"3\" fill=\"{}\"/>",
                           Num(plot.X(points[0].x)), Num(plot.Y(points[0].median)), curve.colour);
    }
    return fmt::format(
        "<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
        "stroke-linejoin=\"round\" class=\"median\"><title>{}: median</title></polyline>",
        Points(points, plot, &TuneBandPoint::median), curve.colour, LineWidth(index),
        HtmlText::Escaped(curve.label));
}

// A swatch (band with its median through it) and the name of each configuration, beneath the
// title; how to read the two marks at the foot, right of the x axis's label, where a long title
// cannot run into it.
std::string Legend(const TuneChart& chart) {
    std::string svg = chart.bands
                          ? Text(plotRight, TuneChart::height - 10, "line: median · band: 10–90 %",
                                 "text-anchor=\"end\" class=\"note\"")
                          : std::string();
    double x = plotLeft;
    const double y = 42;
    for (std::size_t c = 0; c < chart.curves.size(); ++c) {
        const TuneChart::Curve& curve = chart.curves[c];
        svg += fmt::format(
            "<rect x=\"{0}\" y=\"{1}\" width=\"22\" height=\"12\" fill=\"{2}\" "
            "fill-opacity=\"{3}\"/><line x1=\"{0}\" y1=\"{4}\" x2=\"{5}\" y2=\"{4}\" "
            "stroke=\"{2}\" stroke-width=\"{6}\"/>",
            Num(x), Num(y - 10), curve.colour, bandOpacity, Num(y - 4), Num(x + 22), LineWidth(c));
        const std::string label = Shortened(curve.label);
        svg += Text(x + 28, y, label, "");
        // About the width of 12-pixel text, so the next swatch starts after the label.
        x += 28 + 7 * static_cast<double>(label.size()) + 20;
    }
    return svg;
}

}  // namespace

std::string TuneChart::Svg() const {
    Extent xs, ys;
    for (const Curve& curve : curves) {
        for (const TuneBandPoint& p : *curve.points) {
            xs.Add(p.x / xPerUnit);
            ys.Add(p.low);
            ys.Add(p.high);
        }
    }
    if (xs.Empty()) xs = {0, 1};
    if (ys.Empty()) ys = {0, 1};
    // Counts and levels read best from zero; a rank runs from the best player's to the worst's.
    // Every metric counts whole things, so the axis spans at least minYSpan and ticks stay whole
    // where the values are small or do not change; a rank widens towards rank 1, never past the
    // worst rank anybody holds.
    const double yLow =
        lowerIsBetter ? std::max(1.0, std::min(ys.lo, ys.hi - minYSpan)) : std::min(0.0, ys.lo);
    const double yHigh = yMax > 0 ? yMax : std::max(ys.hi, yLow + minYSpan);
    const ChartAxis xAxis(xs.lo, xs.hi, 6, ChartAxis::Ends::asGiven);
    const ChartAxis yAxis(yLow, yHigh, 5,
                          lowerIsBetter ? ChartAxis::Ends::asGiven : ChartAxis::Ends::roundedOut);
    const Plot plot(*this, xAxis, yAxis);

    std::string svg =
        fmt::format("<svg viewBox=\"0 0 {} {}\" role=\"img\" aria-label=\"{}\" class=\"chart\">",
                    width, height, HtmlText::Escaped(title));
    svg += Text(plotLeft, 20, title, "class=\"chart-title\"");
    svg += Legend(*this);
    svg += YAxis(yAxis, plot, *this);
    // Every band under every line, so no band tints another configuration's median.
    if (bands)
        for (const Curve& curve : curves) svg += Band(curve, plot);
    for (std::size_t c = 0; c < curves.size(); ++c) svg += Median(curves[c], c, plot);
    if (markPoints)
        for (const Curve& curve : curves) svg += Dots(curve, plot);
    // A flat line on the axis could pass for a chart that failed to draw.
    // So does a line that barely moves on an axis widened around it and not starting at 0
    // (ranks 95 to 100): the note says how little it moves.
    // A share of players (no bands, an axis to 100 %) is read off its own axis, and a response
    // to a setting is no line over time.
    const bool notes = bands && !markPoints;
    if (notes && ys.lo == ys.hi) {
        svg += Text((plotLeft + plotRight) / 2, (plotTop + plotBottom) / 2,
                    fmt::format("every player at {} throughout", yAxis.Label(ys.lo)),
                    "text-anchor=\"middle\" class=\"note\"");
    } else if (notes && yAxis.Min() != 0 && ys.hi - ys.lo < minYSpan) {
        svg += Text((plotLeft + plotRight) / 2, plotTop + 16,
                    fmt::format("every player between {} and {} throughout", yAxis.Label(ys.lo),
                                yAxis.Label(ys.hi)),
                    "text-anchor=\"middle\" class=\"note\"");
    }
    svg += fmt::format("<path d=\"M{0},{1}V{2}H{3}\" class=\"frame\"/>", Num(plotLeft),
                       Num(plotTop), Num(plotBottom), Num(plotRight));
    svg += XAxis(xAxis, plot, *this);
    return svg + "</svg>";
}
