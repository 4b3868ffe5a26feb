/*
 * Builds the tuning report as one HTML page, with its style and SVG charts inside it, and writes
 * it to a folder beside the series as CSV. Html joins the sections in a fixed order:
 * configurations and their values, a sweep's response or a two-way verdict, pace, groups, then the
 * charts of each metric. The helpers return pieces of HTML that are joined as they are, so names
 * and values are escaped where they enter a piece, while text for a TuneChart is handed over
 * unescaped. A configuration's index ties its column, swatch and curve together, so the order of
 * Configs() must hold throughout.
 */
#include "app/tune/report/TuneReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "app/tune/report/CsvText.h"
#include "app/tune/report/HtmlText.h"
#include "app/tune/report/TuneChart.h"
#include "app/tune/report/TunePace.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneStatistics.h"
#include "app/tune/report/TuneVerdict.h"

namespace {

// The Okabe–Ito palette, in an order where neighbours differ most.
constexpr const char* palette[] = {"#0072B2", "#E69F00", "#009E73",
                                   "#CC79A7", "#56B4E9", "#D55E00"};

// Copied into the page's head, so the page needs no stylesheet beside it. The class names are tied
// to the helpers below by text alone, metric-start and too-few for example, so a rename has to be
// made in both places.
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
table.verdict { border-collapse: collapse; font-size: 14px; margin: 6px 0 4px; }
table.verdict th, table.verdict td { padding: 4px 18px 4px 0; text-align: left;
  border-bottom: 1px solid #eceff2; font-variant-numeric: tabular-nums; }
table.verdict th { font-weight: 600; }
table.verdict td.num { text-align: right; }
table.verdict tr.metric-start td { border-top: 1px solid #c9ced4; }
.word { font-weight: 600; }
.word.higher { color: #0a6b3d; }
.word.lower { color: #a3330b; }
.word.unclear, .word.too-few { color: #6e7781; font-weight: 400; }
p.warning { background: #fff8e1; border-left: 4px solid #e6a700; padding: 8px 12px; margin: 8px 0; }
p.left-out { color: #57606a; margin: 6px 0; }
footer { margin-top: 36px; padding-top: 12px; border-top: 1px solid #e3e6ea; color: #57606a;
  font-size: 13.5px; }
footer p { margin: 6px 0; }
)";

std::string Escaped(std::string_view text) { return HtmlText::Escaped(text); }

std::string Swatch(std::size_t config) {
    return fmt::format("<span class=\"swatch\" style=\"background:{}\"></span>",
                       TuneReport::ColourOf(config));
}

// How long a stretch of play reads best.
struct TimeUnit {
    const char* name;
    // The length of one unit: 1, 60 or 3600. PlayTimeRange and TimeText also compare it with these
    // values to choose decimals and abbreviations, so a new unit needs a case there.
    double seconds;
};

// The limits lie above one unit so that small counts stay precise: 119 s is still shown in
// seconds, 120 s becomes 2 minutes, and hours begin at 10 800 s, which is 3 hours.
TimeUnit TimeUnitFor(double seconds) {
    if (seconds < 120) return {"seconds", 1};
    if (seconds < 3 * 3600) return {"minutes", 60};
    return {"hours", 3600};
}

// "2.8 to 4.1 hours", both ends in the unit that suits the longer.
std::string PlayTimeRange(double shortest, double longest) {
    const TimeUnit unit = TimeUnitFor(longest);
    const int decimals = unit.seconds == 3600 ? 1 : 0;  // hours with a tenth
    // The ends are compared as printed, not as numbers. 7200 s and 7220 s are 120 and 120.3
    // minutes, both print as 120, and the result is "120 minutes" rather than "120 to 120
    // minutes".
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
    // Holds only with players in seed order and no seed twice. Seeds 1 to 20 give 20 - 1 + 1 = 20
    // players and the range is shown; a shard's seeds 1, 3, 5 give 5 for three players, so it is
    // left out.
    const bool seedsInARow =
        players.back().seed - players.front().seed + 1 == static_cast<int>(players.size());
    parts.push_back(fmt::format("{} player{}", players.size(), players.size() == 1 ? "" : "s"));
    if (seedsInARow)
        parts.back() += fmt::format(" (seeds {}–{})", players.front().seed, players.back().seed);
    // A player's last sample carries its total turns and play time. Calling back() needs at least
    // one sample in every player's list; here and in PaceSection nothing checks for an empty one.
    int fewestTurns = players[0].samples.back().turn, mostTurns = fewestTurns;
    double shortest = players[0].samples.back().seconds, longest = shortest;
    // A map keeps the styles in name order, so the line reads the same whatever order the players
    // come in.
    std::map<std::string, int> styles;
    for (const TunePlayer& player : players) {
        fewestTurns = std::min(fewestTurns, player.samples.back().turn);
        mostTurns = std::max(mostTurns, player.samples.back().turn);
        shortest = std::min(shortest, player.samples.back().seconds);
        longest = std::max(longest, player.samples.back().seconds);
        ++styles[player.style];
    }
    parts.push_back(fewestTurns == mostTurns
                        ? fmt::format("{} turns each", mostTurns)
                        : fmt::format("{} to {} turns", fewestTurns, mostTurns));
    parts.push_back(PlayTimeRange(shortest, longest) + " of play");
    std::vector<std::string> styleCounts;
    for (const auto& [name, count] : styles) {
        // Escaped here because ConfigList inserts the finished detail line into the page
        // unchanged.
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

// An absent key and a key set to null are told apart: the second prints as null. The test with
// contains must come first, since looking up a missing key in a const JSON object is not allowed.
std::string ValueText(const nlohmann::json& values, const std::string& key) {
    return values.contains(key) ? Escaped(values[key].dump()) : "<i>not set</i>";
}

// The keys whose values are not the same in every configuration; every key for one.
std::vector<std::string> ListedKeys(const std::vector<TuneConfig>& configs) {
    // The set merges the keys of all configurations and sorts them, which gives the table its row
    // order.
    std::set<std::string> keys;
    for (const TuneConfig& config : configs) {
        for (const auto& [key, value] : config.remoteValues.items()) keys.insert(key);
    }
    std::vector<std::string> listed;
    for (const std::string& key : keys) {
        // Comparing each configuration with the first is enough: if none differs from it, none
        // differs from another. Presence is compared before value, so when the last part runs the
        // key is in both objects and both lookups are valid.
        const auto differs = [&](const TuneConfig& config) {
            const nlohmann::json& first = configs[0].remoteValues;
            return config.remoteValues.contains(key) != first.contains(key) ||
                   (first.contains(key) && config.remoteValues[key] != first[key]);
        };
        // A lone configuration has nothing to differ from, so all its keys are listed.
        if (configs.size() == 1 || std::any_of(configs.begin(), configs.end(), differs)) {
            listed.push_back(key);
        }
    }
    return listed;
}

std::string ValuesTable(const std::vector<TuneConfig>& configs) {
    // ListedKeys and the lines below read configs[0], so an empty list has to leave here.
    if (configs.empty()) return "<p>No configurations.</p>\n";
    const std::vector<std::string> keys = ListedKeys(configs);
    const bool compared = configs.size() > 1;
    std::string html =
        compared ? "<h2>Remote values that differ</h2>\n" : "<h2>Remote values</h2>\n";
    if (keys.empty()) {
        return html + fmt::format("<p>The configurations have the same values{}.</p>\n",
                                  configs[0].remoteValues.empty() ? "" : " throughout");
    }
    html += "<table class=\"values\">\n<thead><tr><th>Remote value</th>";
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

// Gives the one play time from which Html picks the unit for the whole page. It takes a curve's
// last point as its longest, so points must run in increasing x. Without a play time curve it
// gives 0, and the unit is seconds.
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

std::string ChartSvg(const TuneResults& results, const TuneChartSeries& series, TimeUnit unit,
                     const std::string& group = "") {
    const TuneMetric& metric = tuneMetrics[series.metric];
    const bool byTurn = series.axis == TuneAxis::turns;
    TuneChart chart;
    chart.title = std::string(metric.title) + (byTurn ? " by turn" : " by play time") +
                  (group.empty() ? "" : ": " + group);
    chart.xLabel = byTurn ? "Turns" : fmt::format("Play time ({})", unit.name);
    // The curve points stay in seconds; only this divisor changes with the unit named in the
    // label.
    chart.xPerUnit = byTurn ? 1 : unit.seconds;
    chart.yLabel = metric.unit;
    chart.lowerIsBetter = metric.lowerIsBetter;
    // Curve c is matched to configuration c by position, so series must have been computed from
    // these same results. The chart holds pointers to the curves, which is why it is drawn before
    // this function returns.
    for (std::size_t c = 0; c < series.curves.size(); ++c) {
        chart.curves.push_back(
            {results.Configs()[c].name, TuneReport::ColourOf(c), &series.curves[c]});
    }
    return chart.Svg();
}

const TuneChartSeries* ChartOf(const std::vector<TuneChartSeries>& charts, std::size_t metric,
                               TuneAxis axis) {
    for (const TuneChartSeries& chart : charts)
        if (chart.metric == metric && chart.axis == axis) return &chart;
    return nullptr;
}

// A chart that would mean nothing is left out, and the reader told why.
std::optional<std::string> WhyLeftOut(const TuneResults& results, std::size_t metric) {
    const auto& configs = results.Configs();
    const double TuneMetrics::*field = tuneMetrics[metric].field;
    // The two reasons that depend on the mode come before the general test, so the reader learns
    // the cause instead of merely that every player is at 0.
    if (field == &TuneMetrics::rows &&
        std::all_of(configs.begin(), configs.end(), TunePace::PlaysLevels))
        return "every configuration plays levels, and rows are counted only in endless play";
    if (field == &TuneMetrics::levelsCompleted &&
        std::none_of(configs.begin(), configs.end(), TunePace::PlaysLevels))
        return "every configuration plays the endless board, which has no levels";
    // The one value seen so far, empty until the first sample. A second, different value ends the
    // search at once, and the empty result means that the metric is drawn.
    std::optional<double> only;
    for (const TuneConfig& config : configs) {
        for (const TunePlayer& player : config.players) {
            for (const TuneSample& sample : player.samples) {
                const double value = sample.metrics.*field;
                if (only && *only != value) return std::nullopt;
                only = value;
            }
        }
    }
    if (!only) return "no player has a sample";
    return fmt::format("every player is at {} throughout", CsvText::Number(*only));
}

// DrawnMetrics and LeftOutLines both go by WhyLeftOut, so each metric is either drawn or
// explained. The verdict and the response charts use this list as well, which keeps all sections
// to the same metrics.
std::vector<std::size_t> DrawnMetrics(const TuneResults& results) {
    std::vector<std::size_t> drawn;
    for (std::size_t m = 0; m < std::size(tuneMetrics); ++m)
        if (!WhyLeftOut(results, m)) drawn.push_back(m);
    return drawn;
}

std::string LeftOutLines(const TuneResults& results) {
    std::string html;
    for (std::size_t m = 0; m < std::size(tuneMetrics); ++m) {
        if (const auto why = WhyLeftOut(results, m))
            html += fmt::format("<p class=\"left-out\"><b>{}</b> is not drawn: {}.</p>\n",
                                Escaped(tuneMetrics[m].title), Escaped(*why));
    }
    return html;
}

// The players of one group, and what the report calls it.
struct Group {
    std::string name;
    // A full TuneResults of its own, so that TuneSeries::Compute and ChartSvg handle a group just
    // as they handle the whole run.
    TuneResults results;
};

std::string GroupName(const std::string& style, TuneGrouping by) {
    constexpr std::string_view adverts = "+adverts";
    // The length is tested first because the subtraction is unsigned and would wrap around for a
    // style shorter than the suffix.
    const bool watches = style.size() >= adverts.size() &&
                         style.compare(style.size() - adverts.size(), adverts.size(), adverts) == 0;
    if (by == TuneGrouping::adverts) return watches ? "watches adverts" : "skips adverts";
    // For a style "saver+adverts" this gives "saver". With no plus sign, find returns npos and
    // substr keeps the whole name.
    return style.substr(0, style.find('+'));
}

std::vector<Group> Groups(const TuneResults& results, TuneGrouping by) {
    // Names are taken from the players themselves, so no group is empty as a whole, though one
    // configuration in it may have no players. The set puts the groups in name order.
    std::set<std::string> names;
    for (const TuneConfig& config : results.Configs())
        for (const TunePlayer& player : config.players) names.insert(GroupName(player.style, by));
    std::vector<Group> groups;
    for (const std::string& name : names) {
        groups.push_back({name, results.Filtered([&](const TunePlayer& player) {
                              return GroupName(player.style, by) == name;
                          })});
    }
    return groups;
}

// "20 + 20 players": each configuration's count, in their order.
std::string GroupSizes(const TuneResults& group) {
    std::vector<std::string> sizes;
    // The total is used only for the wording: "0 + 1 player", but "1 + 1 players".
    std::size_t all = 0;
    for (const TuneConfig& config : group.Configs()) {
        sizes.push_back(std::to_string(config.players.size()));
        all += config.players.size();
    }
    return Join(sizes, " + ") + (all == 1 ? " player" : " players");
}

const char* GroupingTitle(TuneGrouping by) {
    return by == TuneGrouping::adverts ? "by rewarded adverts" : "by spending style";
}

std::string GroupList(const std::vector<Group>& groups, TuneGrouping by) {
    std::vector<std::string> parts;
    for (const Group& group : groups)
        parts.push_back("<b>" + Escaped(group.name) + "</b> " + GroupSizes(group.results));
    return fmt::format("<p>Players grouped {} (per configuration, in their order): {}.</p>\n",
                       GroupingTitle(by), Join(parts, "; "));
}

std::string Charts(const TuneResults& results, const std::vector<TuneChartSeries>& charts,
                   const std::vector<Group>& groups, TimeUnit unit) {
    // Computed once before the loop over metrics, as each result covers all of them.
    // groupCharts[g] belongs to groups[g].
    std::vector<std::vector<TuneChartSeries>> groupCharts;
    for (const Group& group : groups) groupCharts.push_back(TuneSeries::Compute(group.results));
    std::string html;
    // The choice comes from all players together, so a group keeps its chart even where its own
    // players all share one value.
    for (const std::size_t m : DrawnMetrics(results)) {
        html += fmt::format("<section id=\"{}\">\n<h2>{}</h2>\n<div class=\"charts\">\n",
                            tuneMetrics[m].column, Escaped(tuneMetrics[m].title));
        for (const TuneAxis axis : {TuneAxis::turns, TuneAxis::playTime}) {
            if (const TuneChartSeries* chart = ChartOf(charts, m, axis))
                html += "<figure>" + ChartSvg(results, *chart, unit) + "</figure>\n";
        }
        // Per group by turn only: the turn is where a designer's changes land.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (const TuneChartSeries* chart = ChartOf(groupCharts[g], m, TuneAxis::turns))
                html += "<figure>" +
                        ChartSvg(groups[g].results, *chart, unit,
                                 groups[g].name + " (" + GroupSizes(groups[g].results) + ")") +
                        "</figure>\n";
        }
        html += "</div>\n</section>\n";
    }
    return html;
}

// A number as a table shows it: whole numbers whole, others with one decimal, and a true minus.
std::string Figure(double value, bool sign = false) {
    // Whole numbers and anything from 100 up get no decimals: 3 gives "3", 12.34 gives "12.3" and
    // 123.4 gives "123".
    const bool whole = value == std::floor(value) || std::fabs(value) >= 100;
    // Formatted without its sign, which is added below, so that negative numbers carry the
    // typographic minus.
    std::string text = fmt::format("{:.{}f}", std::fabs(value), whole ? 0 : 1);
    // Tested on the rounded text, so -0.04 prints as "0.0" and no sign stands before a zero.
    if (text == "0" || text == "0.0") return text;
    if (value < 0) return "−" + text;
    return sign ? "+" + text : text;
}

std::string TimeText(double seconds, TimeUnit unit) {
    // A tenth is kept for minutes and hours, where 90 s reads "1.5 min"; seconds are shown whole.
    const int decimals = unit.seconds == 1 ? 0 : 1;
    return fmt::format("{:.{}f} {}", seconds / unit.seconds, decimals,
                       unit.seconds == 1    ? "s"
                       : unit.seconds == 60 ? "min"
                                            : "h");
}

std::string CheckpointText(const TuneVerdict::Checkpoint& at, TimeUnit unit) {
    if (at.axis == TuneAxis::turns)
        return fmt::format("turn {} ({} %)", CsvText::Number(at.x), at.percent);
    return fmt::format("{} of play ({} %)", TimeText(at.x, unit), at.percent);
}

// The word gives the direction of the number, not its merit. Only a metric where lower is better
// gets the added remark, because there "higher" would be easy to misread as good.
std::string WordCell(const TuneVerdict::Comparison& row) {
    const bool lowerIsBetter = tuneMetrics[row.metric].lowerIsBetter;
    switch (row.word) {
        case TuneVerdict::Word::higher:
            return std::string("<span class=\"word higher\">higher") +
                   (lowerIsBetter ? " (worse)" : "") + "</span>";
        case TuneVerdict::Word::lower:
            return std::string("<span class=\"word lower\">lower") +
                   (lowerIsBetter ? " (better)" : "") + "</span>";
        case TuneVerdict::Word::unclear:
            return "<span class=\"word unclear\">no clear difference</span>";
        case TuneVerdict::Word::tooFew:
            return "<span class=\"word too-few\">too few players to tell</span>";
    }
    // Every word returns above; this covers a value outside the enum and gives the function a
    // result on every path.
    return {};
}

std::string VerdictTable(const TuneResults& results, TimeUnit unit) {
    const auto& configs = results.Configs();
    // Needs two configurations, which Html makes sure of. The first is the baseline: differences
    // are the second's median minus the first's, so a positive figure means that the second
    // configuration is higher.
    const TuneConfig& a = configs[0];
    const TuneConfig& b = configs[1];
    const std::vector<TuneVerdict::Comparison> rows =
        TuneVerdict::Compare(a, b, DrawnMetrics(results), TuneVerdict::Checkpoints(results));
    std::string html = fmt::format("<h2 id=\"verdict\">Verdict: {}{} against {}{}</h2>\n",
                                   Swatch(1), Escaped(b.name), Swatch(0), Escaped(a.name));
    html += fmt::format(
        "<p class=\"lead\">For each metric at 25, 50 and 100 % of the turns and of the play time "
        "every player reached: the median of each configuration's players, the difference of "
        "the medians ({} − {}) with its 95 % interval ({} bootstrap resamples of the players, "
        "seeded, so the page is the same on every run), and what it comes to: "
        "<b>higher</b> or <b>lower</b> where the whole interval lies on one side of 0, "
        "otherwise <b>no clear difference</b>.</p>\n",
        Escaped(b.name), Escaped(a.name), TuneVerdict::resamples);
    // The smaller side decides, since many players in one configuration cannot make up for few in
    // the other. Below fewestPlayers the warning says that no interval is given; from there up to
    // enoughPlayers it calls the intervals rough.
    const std::size_t fewest = std::min(a.players.size(), b.players.size());
    if (fewest < static_cast<std::size_t>(TuneVerdict::fewestPlayers)) {
        html += fmt::format(
            "<p class=\"warning\">Only {} players in a configuration: too few for an interval "
            "to mean anything, so none is given. Play {} or more.</p>\n",
            fewest, TuneVerdict::enoughPlayers);
    } else if (fewest < static_cast<std::size_t>(TuneVerdict::enoughPlayers)) {
        html += fmt::format(
            "<p class=\"warning\">Only {} players in a configuration: the intervals are rough, "
            "a hint rather than an answer. Play {} or more before acting on them.</p>\n",
            fewest, TuneVerdict::enoughPlayers);
    }
    html += fmt::format(
        "<table class=\"verdict\">\n<thead><tr><th>Metric</th><th>At</th><th>{}{}</th>"
        "<th>{}{}</th><th>Difference (95 % interval)</th><th>Verdict</th></tr></thead>\n<tbody>\n",
        Swatch(0), Escaped(a.name), Swatch(1), Escaped(b.name));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TuneVerdict::Comparison& row = rows[r];
        // The title and the dividing line appear on the first row of each metric only. This needs
        // the rows of one metric to stand together, as it looks no further than the row before.
        const bool starts = r == 0 || rows[r - 1].metric != row.metric;
        // With too few players the bracket is left out, to match the warning above the table.
        const std::string interval = row.word == TuneVerdict::Word::tooFew
                                         ? ""
                                         : fmt::format(" [{}, {}]", Figure(row.interval.low, true),
                                                       Figure(row.interval.high, true));
        html += fmt::format(
            "<tr{}><td>{}</td><td>{}</td><td class=\"num\">{}</td><td class=\"num\">{}</td>"
            "<td>{}{}</td><td>{}</td></tr>\n",
            starts ? " class=\"metric-start\"" : "",
            starts ? Escaped(tuneMetrics[row.metric].title) : "", CheckpointText(row.at, unit),
            Figure(row.medianA), Figure(row.medianB), Figure(row.difference, true), interval,
            WordCell(row));
    }
    return html + "</tbody>\n</table>\n";
}

// A sweep's answer: each metric at 25, 50 and 100 % of the turns against the swept value.
std::string ResponseCharts(const TuneResults& results, const std::string& key) {
    // Only the turn checkpoints are kept, one curve for each; those by play time are dropped.
    std::vector<TuneVerdict::Checkpoint> turns;
    for (const TuneVerdict::Checkpoint& at : TuneVerdict::Checkpoints(results))
        if (at.axis == TuneAxis::turns) turns.push_back(at);
    std::string html = fmt::format(
        "<h2 id=\"response\">Response to <code>{}</code></h2>\n<p class=\"lead\">Each metric "
        "against the value "
        "of <code>{}</code>, at 25, 50 and 100 % of the turns every player reached: the median "
        "of the players under each value, its band from the 10 % to the 90 % quantile.</p>\n"
        "<div class=\"charts\">\n",
        Escaped(key), Escaped(key));
    // The chart stores pointers to these vectors, so the outer one gets its full size up front and
    // does not grow. Each metric overwrites the curves of the one before, whose chart has already
    // been turned into SVG.
    std::vector<std::vector<TuneBandPoint>> curves(turns.size());
    for (const std::size_t m : DrawnMetrics(results)) {
        TuneChart chart;
        chart.title = std::string(tuneMetrics[m].title) + " against " + key;
        chart.xLabel = key;
        chart.yLabel = tuneMetrics[m].unit;
        chart.lowerIsBetter = tuneMetrics[m].lowerIsBetter;
        chart.markPoints = true;
        for (std::size_t t = 0; t < turns.size(); ++t) {
            curves[t] = TuneVerdict::Response(results, m, turns[t], key);
            // Colours are given out backwards, so the last checkpoint has the palette's first
            // colour. With three checkpoints the indices are 2, 1 and 0.
            chart.curves.push_back({"turn " + CsvText::Number(turns[t].x),
                                    TuneReport::ColourOf(turns.size() - 1 - t), &curves[t]});
        }
        html += "<figure>" + chart.Svg() + "</figure>\n";
    }
    return html + "</div>\n";
}

std::string PaceSection(const TuneResults& results, TimeUnit unit) {
    const std::vector<TunePace::Milestone> milestones = TunePace::Milestones(results);
    // The list is empty only when there is no configuration, as each one plays either levels or
    // the endless board.
    if (milestones.empty()) return {};
    const auto& configs = results.Configs();
    std::string html =
        "<h2 id=\"pace\">Pace: play time to reach each milestone</h2>\n<p class=\"lead\">Simulated "
        "play time "
        "until a player first stands at the milestone: how many got there, and the 10 %, 50 % "
        "and 90 % quantiles of their times, a player that never got there counting as slower "
        "than any that did. The charts show the share of players there by each moment of play, "
        "for the milestones some player reached.</p>\n";
    html += "<table class=\"verdict\">\n<thead><tr><th>Milestone</th>";
    for (std::size_t c = 0; c < configs.size(); ++c)
        html += "<th>" + Swatch(c) + Escaped(configs[c].name) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    // Each curve runs to its configuration's longest play: a player counts from the moment it
    // gets there, whenever its run ends.
    std::vector<double> until(configs.size(), 0);
    for (std::size_t c = 0; c < configs.size(); ++c)
        for (const TunePlayer& player : configs[c].players)
            until[c] = std::max(until[c], player.samples.back().seconds);
    // Collected apart from the table, although one loop fills both, because the charts can follow
    // only once the table is closed.
    std::string charts = "<div class=\"charts\">\n";
    // Sized once, like the curves in ResponseCharts, because the charts point into it. Its
    // contents are replaced for each milestone after the chart before has been drawn.
    std::vector<std::vector<TuneBandPoint>> shares(configs.size());
    for (const TunePace::Milestone& milestone : milestones) {
        html += "<tr><td>" + Escaped(milestone.name) + "</td>";
        TuneChart chart;
        chart.title = "Players at " + milestone.name + " by play time";
        chart.xLabel = fmt::format("Play time ({})", unit.name);
        chart.xPerUnit = unit.seconds;
        chart.yLabel = "% of players";
        chart.bands = false;
        // A fixed top makes the heights comparable from one milestone's chart to the next.
        chart.yMax = 100;
        bool reachedByAny = false;
        for (std::size_t c = 0; c < configs.size(); ++c) {
            const std::vector<double> times = TunePace::TimesToReach(configs[c], milestone);
            const int players = static_cast<int>(configs[c].players.size());
            const auto quantile = [&](double p) -> std::string {
                // Players that never got there sort after every time.
                const double h = (players - 1) * p;
                if (std::ceil(h) >= static_cast<double>(times.size())) return "not reached";
                // Filled up to one entry for each player, so that the quantile counts those who
                // never arrived. The largest double keeps the list sorted, and the test above
                // ensures that it does not enter the interpolation. Taking the quantile of times
                // alone would make a hard configuration look fast, since its slowest players would
                // be missing.
                std::vector<double> padded = times;
                padded.resize(static_cast<std::size_t>(players),
                              std::numeric_limits<double>::max());
                return TimeText(TuneStatistics::Quantile(padded, p), unit);
            };
            html += fmt::format("<td>{} of {}; {} · <b>{}</b> · {}</td>", times.size(), players,
                                quantile(0.1), quantile(0.5), quantile(0.9));
            // The share is out of all players, so a curve ends below 100 when some never arrive.
            shares[c] = TunePace::ShareReached(times, players, until[c]);
            reachedByAny = reachedByAny || !times.empty();
            chart.curves.push_back({configs[c].name, TuneReport::ColourOf(c), &shares[c]});
        }
        html += "</tr>\n";
        // A milestone that nobody reached keeps its row in the table but gets no chart, which
        // would be a flat line at 0.
        if (reachedByAny) charts += "<figure>" + chart.Svg() + "</figure>\n";
    }
    return html + "</tbody>\n</table>\n" + charts + "</div>\n";
}

// The quantile position described here is the one PaceSection computes for itself, so the text and
// that code have to change together.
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

const char* TuneReport::ColourOf(std::size_t config) {
    // Colours repeat after the sixth: index 6 has the colour of index 0. The order of the palette
    // therefore decides which configurations are told apart best.
    return palette[config % std::size(palette)];
}

std::string TuneReport::Html(const TuneResults& results, const std::vector<TuneChartSeries>& charts,
                             const Options& options) {
    const std::vector<TuneConfig>& configs = results.Configs();
    std::vector<std::string> names;
    // Escaped once here, since the joined names go into both the page's title and its first
    // paragraph.
    for (const TuneConfig& config : configs) names.push_back(Escaped(config.name));
    const std::string compared = Join(names, " vs ");
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>Tuning report: " + compared + "</title>\n<style>" + std::string(style) +
            "</style>\n</head>\n<body>\n<main>\n";
    html += "<h1>Tuning report</h1>\n<p class=\"lead\">Simulated players' progress under " +
            (compared.empty() ? "no configuration" : compared) + ".</p>\n";
    html += ConfigList(configs) + ValuesTable(configs);
    // One unit serves the whole page, so times in the charts, the verdict and the pace table can
    // be compared directly.
    const TimeUnit unit = TimeUnitFor(LongestPlay(charts));
    // The verdict, the response and the pace need players in every configuration, for medians and
    // quantiles. The test for an empty list is separate because all_of is true when there is
    // nothing to check.
    const bool played = !configs.empty() &&
                        std::all_of(configs.begin(), configs.end(), [](const TuneConfig& config) {
                            return !config.players.empty();
                        });
    // A sweep comes first, so one with just two values gets the response charts and no verdict
    // table.
    if (played && !options.sweepKey.empty()) {
        html += ResponseCharts(results, options.sweepKey);
    } else if (played && configs.size() == 2) {
        html += VerdictTable(results, unit);
    }
    if (played) html += PaceSection(results, unit);
    std::vector<Group> groups;
    // Grouping does not depend on played: a run in which one configuration has no players can
    // still be split.
    if (options.by != TuneGrouping::none) groups = Groups(results, options.by);
    if (!groups.empty()) html += GroupList(groups, options.by);
    html += LeftOutLines(results) + Charts(results, charts, groups, unit);
    return html + std::string(footer) + "</main>\n</body>\n</html>\n";
}

// The page is written first, and if that fails the series file is not attempted. If only the
// second write fails, the new page is already in the folder while the caller gets the failure.
FileWriteResult TuneReport::Write(const std::filesystem::path& dir, const TuneResults& results,
                                  const Options& options) {
    const std::vector<TuneChartSeries> charts = TuneSeries::Compute(results);
    // Gives a view of the text, not a copy, so the page and the CSV are held in named strings that
    // last until their write has returned.
    const auto bytes = [](const std::string& text) {
        return std::as_bytes(std::span(text.data(), text.size()));
    };
    const std::string html = Html(results, charts, options);
    if (FileWriteResult written = AtomicFile::Write(dir / reportFile, bytes(html)); !written) {
        return written;
    }
    const std::string csv = TuneSeries::Csv(results, charts);
    return AtomicFile::Write(dir / seriesFile, bytes(csv));
}
