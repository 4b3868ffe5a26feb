/*
 * Builds small result sets, renders them to one HTML page and searches its text for what must or
 * must not be there. Many tests take the fixture's two configurations through HtmlOf, which
 * computes the chart series and hands both to the renderer; others pass grouping or sweep options
 * themselves. The expected numbers of metric charts, lines and bands are derived from the metric
 * list, so they follow it when it changes. The last test compares the files on disk with the same
 * text made in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/tune/report/TuneReport.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneSeries.h"
#include "support/TempDir.h"
#include "support/TuneFixture.h"

namespace {

using tune_fixture::TwoConfigs;

// The options are left at their defaults; tests that need a grouping or a swept key call
// TuneReport::Html directly.
std::string HtmlOf(const TuneResults& results) {
    return TuneReport::Html(results, TuneSeries::Compute(results));
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after the last hit, so overlapping matches would count too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The keys of the values table, in page order.
std::vector<std::string> ListedKeys(const std::string& html) {
    // Static, because compiling a regex is slow and the pattern never changes. The key ends at the
    // first angle bracket, which works as long as the page escapes the keys it shows.
    static const std::regex row("<tr><td><code>([^<]*)</code></td>");
    std::vector<std::string> keys;
    for (std::sregex_iterator m(html.begin(), html.end(), row), end; m != end; ++m) {
        keys.push_back((*m)[1]);
    }
    return keys;
}

TEST(TuneReport, NeedsNothingFromOutsideTheFile) {
    const std::string html = HtmlOf(TwoConfigs(4, 6));
    for (const char* outside : {"http://", "https://", "src=", "<link", "<script", "url(",
                                "@import", "@font-face", "<iframe", "<img"}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
}

// The metrics the fixture moves: it plays levels (the built-in way), so rows mean nothing, and
// no player ever sees an interstitial.
bool Moves(const TuneMetric& metric) {
    // These are pointers to members, so a metric is recognised by the field it reads and not by
    // its title.
    return metric.field != &TuneMetrics::rows && metric.field != &TuneMetrics::interstitialsShown;
}

TEST(TuneReport, DrawsEveryMetricThatMovesByTurnAndByPlayTime) {
    const std::string html = HtmlOf(TwoConfigs(4, 6));
    std::size_t drawn = 0;
    for (const TuneMetric& metric : tuneMetrics) {
        // A metric that doesn't move is not skipped: it must have no chart at all, so zero is
        // expected for it.
        const std::size_t charts = Moves(metric) ? 1 : 0;
        drawn += charts;
        EXPECT_EQ(Count(html, std::string(metric.title) + " by turn</text>"), charts)
            << metric.title;
        EXPECT_EQ(Count(html, std::string(metric.title) + " by play time</text>"), charts)
            << metric.title;
    }
    // One median line and one band per configuration and chart, each in its colour; the pace
    // charts draw lines alone.
    const std::size_t paceCharts = Count(html, ">Players at level ");
    EXPECT_EQ(paceCharts, 1u) << "level 2 alone is reached in six turns";
    for (const std::string colour : {TuneReport::ColourOf(0), TuneReport::ColourOf(1)}) {
        // The pattern needs stroke before class within one tag; [^>]* keeps a match from running
        // on into the next element.
        const std::regex median("<polyline [^>]*stroke=\"" + colour + "\"[^>]*class=\"median\"");
        const std::regex band("<polygon [^>]*fill=\"" + colour + "\"");
        const auto marks = [&](const std::regex& mark) {
            return static_cast<std::size_t>(std::distance(
                std::sregex_iterator(html.begin(), html.end(), mark), std::sregex_iterator()));
        };
        // A drawn metric has two charts, by turn and by play time, hence the factor 2; the pace
        // chart adds a line but no band.
        EXPECT_EQ(marks(median), 2 * drawn + paceCharts) << colour;
        EXPECT_EQ(marks(band), 2 * drawn) << colour;
    }
    // One side is made a std::string so that the texts are compared and not two char pointers.
    EXPECT_NE(std::string(TuneReport::ColourOf(0)), TuneReport::ColourOf(1));
}

// A chart that means nothing is left out and the page says why: rows where every configuration
// plays levels, levels where every one plays the endless board, a count nobody moves.
TEST(TuneReport, LeavesOutWhatMeansNothingAndSaysWhy) {
    const std::string levels = HtmlOf(TwoConfigs(4, 6));
    EXPECT_NE(levels.find("<b>Rows reached (endless)</b> is not drawn: every configuration plays "
                          "levels, and rows are counted only in endless play."),
              std::string::npos);
    EXPECT_NE(levels.find("<b>Interstitial adverts shown</b> is not drawn: every player is at 0 "
                          "throughout."),
              std::string::npos);
    // Exactly the two named above: a third note would mean that a metric that moves was dropped.
    EXPECT_EQ(Count(levels, "is not drawn"), 2u);

    // The same players and samples again with only the gameplay value changed, so a difference in
    // the page comes from the remote values and not from the play.
    TuneResults endless;
    const TuneResults played = TwoConfigs(4, 6);
    for (const TuneConfig& config : played.Configs()) {
        nlohmann::json values = config.remoteValues;
        values["use_level_based_gameplay"] = false;
        endless.AddConfig(config.name, values);
    }
    // Record addresses a configuration by its index in the order added, so both have to be in
    // place before this loop.
    for (std::size_t c = 0; c < 2; ++c)
        for (const TunePlayer& player : played.Configs()[c].players)
            for (const TuneSample& sample : player.samples)
                endless.Record(c, player.seed, player.style, sample);
    const std::string html = HtmlOf(endless);
    EXPECT_NE(html.find("Rows reached (endless) by turn</text>"), std::string::npos);
    EXPECT_NE(html.find("<b>Levels completed</b> is not drawn: every configuration plays the "
                        "endless board"),
              std::string::npos);
    EXPECT_NE(html.find("Players at row 11 by play time"), std::string::npos);
}

// A line that barely moves on an axis widened around it says how little it moves; a flat one
// within a chart says so too.
TEST(TuneReport, ChartsSayWhereLinesBarelyMove) {
    TuneResults results;
    results.AddConfig("a.json", nlohmann::json::object());
    for (int seed = 1; seed <= 3; ++seed) {
        for (int turn = 0; turn <= 4; ++turn) {
            TuneSample sample;
            sample.turn = turn;
            sample.seconds = turn * 20.0;
            // Integer division makes small steps: over turns 0 to 4 seed 1 goes from 100 to 99,
            // seed 2 from 100 to 98 and seed 3 from 99 to 98.
            sample.metrics.leaderboardRank = 100 - (turn + seed) / 3;
            sample.metrics.coins = seed == 1 ? 0 : turn;  // moves, but not in the first group
            results.Record(0, seed, seed == 1 ? "locks-first" : "cheapest-first", sample);
        }
    }
    const std::string html =
        TuneReport::Html(results, TuneSeries::Compute(results), {TuneGrouping::style, ""});
    EXPECT_EQ(Count(html, ">every player between 98 and 100 throughout</text>"), 3u)
        << "rank by turn, by play time, and in the group of seeds 2 and 3";
    EXPECT_EQ(Count(html, ">every player between 99 and 100 throughout</text>"), 1u)
        << "rank in the group of seed 1";
    // Seeds 2 and 3 move the coins, so the metric is drawn; the group of seed 1 alone keeps its
    // chart, flat at 0.
    EXPECT_NE(html.find("Coins held by turn: locks-first (1 player)</text>"), std::string::npos);
    EXPECT_NE(html.find(">every player at 0 throughout</text>"), std::string::npos);
}

// Per group, by turn, with the group sizes; the groups listed near the top.
TEST(TuneReport, DrawsEachGroupWithItsSize) {
    const std::string html = TuneReport::Html(
        TwoConfigs(8, 6), TuneSeries::Compute(TwoConfigs(8, 6)), {TuneGrouping::adverts, ""});
    EXPECT_NE(html.find("Players grouped by rewarded adverts (per configuration, in their order): "
                        "<b>skips adverts</b> 6 + 6 players; <b>watches adverts</b> 2 + 2 "
                        "players."),
              std::string::npos);
    EXPECT_NE(html.find("Coins held by turn: skips adverts (6 + 6 players)</text>"),
              std::string::npos);
    EXPECT_NE(html.find("Coins held by turn: watches adverts (2 + 2 players)</text>"),
              std::string::npos);
    // A group's title has a colon after the axis, while the charts of all players end there, so
    // the colon tells the two apart.
    EXPECT_EQ(Count(html, "by play time: "), 0u) << "groups are drawn by turn";
}

// Two configurations get the verdict table; too few players get a warning and no intervals;
// a sweep gets its response instead. The bootstrap is seeded: the same bytes every time.
TEST(TuneReport, AVerdictForAPairAResponseForASweep) {
    // Four players are too few for an interval, so the table has to say that it can't tell, which
    // is not the same as finding no clear difference.
    const TuneResults pair = TwoConfigs(4, 8);
    const std::string html = HtmlOf(pair);
    EXPECT_NE(html.find("<h2 id=\"verdict\">"), std::string::npos);
    EXPECT_NE(html.find("too few for an interval to mean anything"), std::string::npos);
    EXPECT_NE(html.find("too few players to tell"), std::string::npos);
    EXPECT_EQ(html.find("no clear difference</span>"), std::string::npos);
    // Both sides are built and rendered separately, so a clock or a fresh random seed in the page
    // would make them differ.
    EXPECT_EQ(HtmlOf(TwoConfigs(40, 8)), HtmlOf(TwoConfigs(40, 8)));
    EXPECT_EQ(HtmlOf(TwoConfigs(40, 8)).find("class=\"warning\""), std::string::npos)
        << "fewer than 30 is rough; 40 is not";
    EXPECT_NE(HtmlOf(TwoConfigs(12, 8))
                  .find("Only 12 players in a configuration: the intervals "
                        "are rough"),
              std::string::npos);

    TuneResults sweep;
    for (const int price : {100, 400, 200}) {
        sweep.AddConfig("ball_count_start_price=" + std::to_string(price),
                        {{"ball_count_start_price", price}});
    }
    // Each price gets the same four players, as the test is about which parts appear and not about
    // the shape of the response.
    for (std::size_t c = 0; c < 3; ++c)
        for (const TunePlayer& player : pair.Configs()[0].players)
            for (const TuneSample& sample : player.samples)
                sweep.Record(c, player.seed, player.style, sample);
    const std::string swept = TuneReport::Html(sweep, TuneSeries::Compute(sweep),
                                               {TuneGrouping::none, "ball_count_start_price"});
    EXPECT_EQ(swept.find("id=\"verdict\""), std::string::npos);
    EXPECT_NE(swept.find("Coins held against ball_count_start_price</text>"), std::string::npos);
    // Of the eight turns played, the response is drawn at a quarter, at half and at the end.
    for (const char* turn : {">turn 2</text>", ">turn 4</text>", ">turn 8</text>"})
        EXPECT_NE(swept.find(turn), std::string::npos) << turn;
}

struct ValuesCase {
    const char* name;
    std::vector<nlohmann::json> configs;
    std::vector<std::string> listed;
    const char* shown;  // text the values part must hold
};
// GoogleTest finds this function by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ValuesCase& c, std::ostream* out) { *out << c.name; }

class ValuesTable : public testing::TestWithParam<ValuesCase> {};

// No player is recorded, so the page must also be built from configurations alone. The list of
// keys is compared whole, so an extra key fails as well as a lacking one.
TEST_P(ValuesTable, ListsExactlyTheValuesThatDiffer) {
    TuneResults results;
    for (std::size_t c = 0; c < GetParam().configs.size(); ++c) {
        results.AddConfig("config" + std::to_string(c), GetParam().configs[c]);
    }
    const std::string html = HtmlOf(results);
    EXPECT_EQ(ListedKeys(html), GetParam().listed);
    EXPECT_NE(html.find(GetParam().shown), std::string::npos) << html.substr(0, 4000);
}

// The base that the cases vary. nlohmann::json keeps object keys sorted, and the cases expect that
// order in the table: jump_speed comes before use_meter.
const nlohmann::json a = {{"ball_count_start_price", 500},
                          {"gift_box_frequency", 3},
                          {"jump_speed", 0.055},
                          {"use_meter", true}};

// a with the keys of changes set to their values.
nlohmann::json With(const nlohmann::json& changes) {
    nlohmann::json changed = a;
    changed.update(changes);
    return changed;
}
// The key is gone, not null, and the table has to show that as not set.
nlohmann::json Without(const char* key) {
    nlohmann::json changed = a;
    changed.erase(key);
    return changed;
}

// Values are compared as numbers and not by JSON type, so 500 and 500.0 are the same. A difference
// in the third configuration alone still lists the key, so comparing just the first two isn't
// enough. A single configuration has nothing to differ from, and all its keys are listed. The
// lambda makes the case name part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    TuneReport, ValuesTable,
    testing::Values(ValuesCase{"OneChanged",
                               {a, With({{"ball_count_start_price", 250}})},
                               {"ball_count_start_price"},
                               "<td>500</td><td>250</td>"},
                    ValuesCase{"TwoChanged",
                               {a, With({{"jump_speed", 0.06}, {"use_meter", false}})},
                               {"jump_speed", "use_meter"},
                               "<td>true</td><td>false</td>"},
                    ValuesCase{"SetInOneOnly",
                               {a, Without("gift_box_frequency")},
                               {"gift_box_frequency"},
                               "<td>3</td><td><i>not set</i></td>"},
                    ValuesCase{"WholeAndFractionalOfOneNumberAreTheSame",
                               {a, With({{"ball_count_start_price", 500.0}})},
                               {},
                               "have the same values"},
                    ValuesCase{"SameValues", {a, a}, {}, "have the same values"},
                    ValuesCase{"AThirdDiffersFromTheFirst",
                               {a, a, With({{"use_meter", false}})},
                               {"use_meter"},
                               "<td>true</td><td>true</td><td>false</td>"},
                    ValuesCase{
                        "OneConfigurationListsAll",
                        {a},
                        {"ball_count_start_price", "gift_box_frequency", "jump_speed", "use_meter"},
                        "<h2>Remote values</h2>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names and values come from outside (file names, remote values): they are shown, never markup.
TEST(TuneReport, OutsideTextCannotAddMarkup) {
    TuneResults results;
    results.AddConfig("<script>alert(1)</script>.json", {{"<b>key", "\"</td><img>"}});
    results.AddConfig("b'\"&.json", {{"<b>key", 1}});
    TuneSample sample;
    // A default sample is enough, as it is the style that matters: it has to reach the page as
    // text.
    results.Record(0, 1, "<style>", sample);
    const std::string html = HtmlOf(results);
    for (const char* markup : {"<script", "<b>key", "<img>", "b'\"&"}) {
        EXPECT_EQ(html.find(markup), std::string::npos) << markup;
    }
    EXPECT_EQ(Count(html, "<style>"), 1u) << "the page's own only";
    // These also check that text is escaped just once: a second pass would turn the ampersand of
    // each entity into another entity.
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;.json"), std::string::npos);
    EXPECT_NE(html.find("b&#39;&quot;&amp;.json"), std::string::npos);
    EXPECT_NE(html.find("&lt;style&gt;"), std::string::npos);
}

TEST(TuneReport, WritesThePageAndTheSeriesDrawnBesideIt) {
    const TempDir dir;
    const TuneResults results = TwoConfigs(3, 5);
    // ASSERT stops the test here, since without the files the comparisons below would say nothing.
    ASSERT_TRUE(TuneReport::Write(dir.path(), results).ok());
    const auto read = [&](const char* name) {
        // Binary mode, so that no translation of line ends hides or creates a difference.
        std::ifstream in(dir.path() / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::vector<TuneChartSeries> charts = TuneSeries::Compute(results);
    EXPECT_EQ(read(TuneReport::reportFile), TuneReport::Html(results, charts));
    EXPECT_EQ(read(TuneReport::seriesFile), TuneSeries::Csv(results, charts));
}

}  // namespace
