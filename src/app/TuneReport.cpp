/*
 * Builds a tuning report as one HTML page, with its style sheet and SVG charts inline, and writes
 * it beside a CSV file of the same curves. Write computes the series once and hands them to both
 * outputs. Html then joins the list of configurations, the table of remote values, the charts and
 * a fixed footer. A configuration's index ties these parts together: it picks the colour, the
 * table column and the curve.
 */
#include "app/TuneReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "app/HtmlText.h"
#include "app/TuneChart.h"
#include "app/TuneResults.h"

namespace {

// The Okabe–Ito palette, in an order where neighbours differ most.
constexpr const char* palette[] = {"#0072B2", "#E69F00", "#009E73",
                                   "#CC79A7", "#56B4E9", "#D55E00"};

// Placed as it stands in the page's head, so the report needs no style file next to it.
constexpr std::string_view style = R"(
:root { color-scheme: light; }
body { margin: 0; background: #fff; color: #1f2328;
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif; }
main { max-width: 1240px; margin: 0 auto; padding: 24px 28px 40px; }
h1 { font-size: 26px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 28px 0 10px; padding-top: 14px; border-top: 1px solid #e3e6ea; }
.lead { color: #57606a; margin: 0 0 18px; }
.swatch { display: inline-block; width: 12px; height: 12px; border-radius: 2px; margin-right: 7px;
  vertical-align: -1px; }
ul.configs { margin: 0; padding: 0; list-style: none; }
ul.configs li { margin: 4px 0; }
.detail { color: #57606a; }
table.values { border-collapse: collapse; font-size: 14px; }
table.values th, table.values td { padding: 5px 28px 5px 0; text-align: left;
  border-bottom: 1px solid #eceff2; }
table.values th { font-weight: 600; }
table.values td { font-variant-numeric: tabular-nums; }
code { font: 13px ui-monospace, SFMono-Regular, Menlo, Consolas, monospace; }
.charts { display: grid; grid-template-columns: repeat(auto-fit, minmax(440px, 1fr)); gap: 20px; }
.charts figure { margin: 0; }
svg.chart { display: block; width: 100%; height: auto; font-size: 12px; }
svg.chart text { fill: #444; }
svg.chart .chart-title { font-size: 15px; font-weight: 600; fill: #1f2328; }
svg.chart .axis-label { font-size: 12.5px; fill: #57606a; }
svg.chart .note { fill: #6e7781; }
svg.chart .grid { stroke: #e8eaed; }
svg.chart .tick, svg.chart .frame { stroke: #8c959f; fill: none; }
footer { margin-top: 36px; padding-top: 12px; border-top: 1px solid #e3e6ea; color: #57606a;
  font-size: 13.5px; }
footer p { margin: 6px 0; }
)";

std::string Escaped(std::string_view text) { return HtmlText::Escaped(text); }

// Uses the same index as the chart curves, which is what makes the swatches serve as their legend.
std::string Swatch(std::size_t config) {
    return fmt::format("<span class=\"swatch\" style=\"background:{}\"></span>",
                       TuneReport::ColourOf(config));
}

// How long a stretch of play reads best.
struct TimeUnit {
    // The seconds field is the length of one unit, so a time is divided by it for display.
    const char* name;
    double seconds;
};

// A larger unit starts only once it reads at least 2 minutes or 3 hours: 119 seconds stay seconds,
// 7200 become 120 minutes and 10800 become 3 hours.
TimeUnit TimeUnitFor(double seconds) {
    if (seconds < 120) return {"seconds", 1};
    if (seconds < 3 * 3600) return {"minutes", 60};
    return {"hours", 3600};
}

// "2.8 to 4.1 hours", both ends in the unit that suits the longer.
std::string PlayTimeRange(double shortest, double longest) {
    const TimeUnit unit = TimeUnitFor(longest);
    const int decimals = unit.seconds == 3600 ? 1 : 0;  // hours with a tenth
    // The rounded texts are compared, not the numbers, so the range never shows the same figure
    // twice: 14700 and 14760 seconds both round to 4.1 and give just "4.1 hours".
    if (fmt::format("{:.{}f}", shortest / unit.seconds, decimals) ==
        fmt::format("{:.{}f}", longest / unit.seconds, decimals)) {
        return fmt::format("{:.{}f} {}", longest / unit.seconds, decimals, unit.name);
    }
    return fmt::format("{:.{}f} to {:.{}f} {}", shortest / unit.seconds, decimals,
                       longest / unit.seconds, decimals, unit.name);
}

std::string Join(const std::vector<std::string>& parts, std::string_view between) {
    std::string joined;
    for (const std::string& part : parts) {
        // The separator depends on the text so far, not on the position, so empty parts at the
        // start get none.
        if (!joined.empty()) joined += between;
        joined += part;
    }
    return joined;
}

// Players, seeds, turns, play time and spending styles of one configuration, in one line.
std::string ConfigDetail(const TuneConfig& config) {
    const auto& players = config.players;
    if (players.empty()) return "no players";
    std::vector<std::string> parts;
    // Holds only for distinct seeds in ascending order. Seeds 1 to 80 give 80 - 1 + 1 = 80 players
    // and are shown as a range; seeds 1, 3 and 5 give 5 against 3 players, so no range is claimed.
    const bool seedsInARow =
        players.back().seed - players.front().seed + 1 == static_cast<int>(players.size());
    parts.push_back(fmt::format("{} player{}", players.size(), players.size() == 1 ? "" : "s"));
    if (seedsInARow)
        parts.back() += fmt::format(" (seeds {}–{})", players.front().seed, players.back().seed);
    // A player's last sample carries the turn and play time reached. Every player must have at
    // least one sample, since back on an empty vector is undefined.
    int fewestTurns = players[0].samples.back().turn, mostTurns = fewestTurns;
    double shortest = players[0].samples.back().seconds, longest = shortest;
    // A map keeps the styles in name order, so the text does not depend on which player comes
    // first.
    std::map<std::string, int> styles;
    for (const TunePlayer& player : players) {
        fewestTurns = std::min(fewestTurns, player.samples.back().turn);
        mostTurns = std::max(mostTurns, player.samples.back().turn);
        shortest = std::min(shortest, player.samples.back().seconds);
        longest = std::max(longest, player.samples.back().seconds);
        ++styles[player.style];
    }
    // Players can stop at different turns, in which case the lowest and highest are both given.
    parts.push_back(fewestTurns == mostTurns
                        ? fmt::format("{} turns each", mostTurns)
                        : fmt::format("{} to {} turns", fewestTurns, mostTurns));
    parts.push_back(PlayTimeRange(shortest, longest) + " of play");
    std::vector<std::string> styleCounts;
    for (const auto& [name, count] : styles) {
        styleCounts.push_back(fmt::format("{} {}", Escaped(name), count));
    }
    parts.push_back("styles: " + Join(styleCounts, ", "));
    return Join(parts, "; ");
}

std::string ConfigList(const std::vector<TuneConfig>& configs) {
    std::string html = "<ul class=\"configs\">\n";
    for (std::size_t c = 0; c < configs.size(); ++c) {
        html += fmt::format("<li>{}<b>{}</b> <span class=\"detail\">— {}</span></li>\n", Swatch(c),
                            Escaped(configs[c].name), ConfigDetail(configs[c]));
    }
    return html + "</ul>\n";
}

// The value is shown as JSON, so a string keeps its quotes and "5" can be told from 5. The
// contains test is needed because indexing a const object with a missing key is undefined.
std::string ValueText(const nlohmann::json& values, const std::string& key) {
    return values.contains(key) ? Escaped(values[key].dump()) : "<i>not set</i>";
}

// The keys whose values are not the same in every configuration; every key for one.
std::vector<std::string> ListedKeys(const std::vector<TuneConfig>& configs) {
    // The union over all configurations, so a key that the first one lacks is still considered.
    // The set also drops repeats and sorts the table's rows.
    std::set<std::string> keys;
    for (const TuneConfig& config : configs) {
        for (const auto& [key, value] : config.remoteValues.items()) keys.insert(key);
    }
    std::vector<std::string> listed;
    for (const std::string& key : keys) {
        // Comparing each configuration with the first is enough: if all equal the first, they
        // equal each other. A key set in one and missing in the other counts as a difference, even
        // if the value is null. Numbers compare by value, so 1 and 1.0 are the same.
        const auto differs = [&](const TuneConfig& config) {
            const nlohmann::json& first = configs[0].remoteValues;
            return config.remoteValues.contains(key) != first.contains(key) ||
                   (first.contains(key) && config.remoteValues[key] != first[key]);
        };
        // A lone configuration never differs from itself, so without the size test its table would
        // be empty.
        if (configs.size() == 1 || std::any_of(configs.begin(), configs.end(), differs)) {
            listed.push_back(key);
        }
    }
    return listed;
}

std::string ValuesTable(const std::vector<TuneConfig>& configs) {
    // Returning here also protects the code below, which reads the first configuration.
    if (configs.empty()) return "<p>No configurations.</p>\n";
    const std::vector<std::string> keys = ListedKeys(configs);
    const bool compared = configs.size() > 1;
    std::string html =
        compared ? "<h2>Remote values that differ</h2>\n" : "<h2>Remote values</h2>\n";
    // With several configurations this means that nothing differs. The closing word is added only
    // if there are values to agree on.
    if (keys.empty()) {
        return html + fmt::format("<p>The configurations have the same values{}.</p>\n",
                                  configs[0].remoteValues.empty() ? "" : " throughout");
    }
    html += "<table class=\"values\">\n<thead><tr><th>Remote value</th>";
    // Header cells and row cells both follow the order of configs, which keeps each value under
    // its own name.
    for (std::size_t c = 0; c < configs.size(); ++c) {
        html += "<th>" + Swatch(c) + Escaped(configs[c].name) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (const std::string& key : keys) {
        html += "<tr><td><code>" + Escaped(key) + "</code></td>";
        for (const TuneConfig& config : configs) {
            html += "<td>" + ValueText(config.remoteValues, key) + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// The longest play time of any curve, in seconds. Charts by turn are skipped because their x
// counts turns. The last point is taken as a curve's furthest, so points must run in ascending x.
// Without any play time the result is 0, which selects seconds.
double LongestPlay(const std::vector<TuneChartSeries>& charts) {
    double longest = 0;
    for (const TuneChartSeries& chart : charts) {
        if (chart.axis != TuneAxis::playTime) continue;
        for (const auto& curve : chart.curves) {
            if (!curve.empty()) longest = std::max(longest, curve.back().x);
        }
    }
    return longest;
}

// The series names its metric by index into tuneMetrics, and its curves are matched to
// configurations by position, so there must not be more curves than configurations.
std::string ChartSvg(const TuneResults& results, const TuneChartSeries& series, TimeUnit unit) {
    const TuneMetric& metric = tuneMetrics[series.metric];
    const bool byTurn = series.axis == TuneAxis::turns;
    TuneChart chart;
    chart.title = std::string(metric.title) + (byTurn ? " by turn" : " by play time");
    chart.xLabel = byTurn ? "Turns" : fmt::format("Play time ({})", unit.name);
    // The points stay in seconds and only the scale changes: in minutes, 60 on the x axis of the
    // data is one unit.
    chart.xPerUnit = byTurn ? 1 : unit.seconds;
    chart.yLabel = metric.unit;
    chart.lowerIsBetter = metric.lowerIsBetter;
    for (std::size_t c = 0; c < series.curves.size(); ++c) {
        // The chart gets a pointer to the curve, so series must stay alive until Svg has run; both
        // happen within this call.
        chart.curves.push_back(
            {results.Configs()[c].name, TuneReport::ColourOf(c), &series.curves[c]});
    }
    return chart.Svg();
}

std::string Charts(const TuneResults& results, const std::vector<TuneChartSeries>& charts) {
    // One unit for the whole page, taken from the longest play, so that charts of different
    // metrics can be compared along the same time axis.
    const TimeUnit unit = TimeUnitFor(LongestPlay(charts));
    std::string html;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        // Neighbouring charts of one metric share a section, so the charts must come grouped by
        // metric. For metrics 0, 0, 1 a section opens at the first and third chart and closes at
        // the second and third.
        const bool opensSection = i == 0 || charts[i].metric != charts[i - 1].metric;
        const bool closesSection =
            i + 1 == charts.size() || charts[i + 1].metric != charts[i].metric;
        if (opensSection) {
            html += fmt::format("<section>\n<h2>{}</h2>\n<div class=\"charts\">\n",
                                Escaped(tuneMetrics[charts[i].metric].title));
        }
        html += "<figure>" + ChartSvg(results, charts[i], unit) + "</figure>\n";
        if (closesSection) html += "</div>\n</section>\n";
    }
    return html;
}

// Fixed text about how the curves are computed, so a change to that computation must be repeated
// here. By its rule, the 10 % quantile of 5 values lies at position 4 · 0.1 = 0.4, which is 40 %
// of the way from the lowest value to the next.
constexpr std::string_view footer = R"(<footer>
<p>Each line is the median across a configuration's players; its band runs from the 10 % to the
90 % quantile. Quantiles interpolate linearly between order statistics: of n sorted values, the
p-quantile lies at position (n − 1)·p, counted from 0.</p>
<p>Every point counts every player of its configuration, so a curve runs over the turns and the
play time that all its players reached. For play time each player is resampled onto a common
grid: at each time it holds the value of its last turn ended at or before it.</p>
<p>The leaderboard rank is drawn with rank 1 at the top.</p>
</footer>
)";

}  // namespace

// Colours repeat after the sixth configuration: index 6 gets the colour of index 0.
const char* TuneReport::ColourOf(std::size_t config) {
    return palette[config % std::size(palette)];
}

std::string TuneReport::Html(const TuneResults& results,
                             const std::vector<TuneChartSeries>& charts) {
    const std::vector<TuneConfig>& configs = results.Configs();
    std::vector<std::string> names;
    // Names are escaped before they are joined, so the joined text goes into the title and the
    // lead as it is; escaping it again would show the entities themselves.
    for (const TuneConfig& config : configs) names.push_back(Escaped(config.name));
    const std::string compared = Join(names, " vs ");
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The style is copied into a string because a string_view cannot be joined to one with plus.
    html += "<title>Tuning report: " + compared + "</title>\n<style>" + std::string(style) +
            "</style>\n</head>\n<body>\n<main>\n";
    html += "<h1>Tuning report</h1>\n<p class=\"lead\">Simulated players' progress under " +
            (compared.empty() ? "no configuration" : compared) + ".</p>\n";
    html += ConfigList(configs) + ValuesTable(configs) + Charts(results, charts);
    return html + std::string(footer) + "</main>\n</body>\n</html>\n";
}

// Stops at the first file that fails and returns its result. The page goes first, so a failure on
// the second file leaves a new page beside whatever series file was there before.
FileWriteResult TuneReport::Write(const std::filesystem::path& dir, const TuneResults& results) {
    const std::vector<TuneChartSeries> charts = TuneSeries::Compute(results);
    // Only a view of the text's bytes, without a copy, so the string must outlive the write; both
    // texts are held in locals for that.
    const auto bytes = [](const std::string& text) {
        return std::as_bytes(std::span(text.data(), text.size()));
    };
    const std::string html = Html(results, charts);
    if (FileWriteResult written = AtomicFile::Write(dir / reportFile, bytes(html)); !written) {
        return written;
    }
    // Made from the same charts as the page, so the figures in the file are those that were drawn.
    const std::string csv = TuneSeries::Csv(results, charts);
    return AtomicFile::Write(dir / seriesFile, bytes(csv));
}
