/*
 * Checks the HTML page built from tuning results, mostly by searching its text for exact fragments
 * rather than parsing it. Results come from a two-configuration fixture or are filled by hand,
 * pass through TuneSeries::Compute, and go into TuneReport::Html together with the series. The
 * chart tests count marks by metric and colour, the table tests compare the listed keys with the
 * values that differ, and the last test compares the files on disk with the strings built in
 * memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/TuneReport.h"
#include "app/TuneResults.h"
#include "app/TuneSeries.h"
#include "support/TempDir.h"
#include "support/TuneFixture.h"

namespace {

using tune_fixture::TwoConfigs;

std::string HtmlOf(const TuneResults& results) {
    return TuneReport::Html(results, TuneSeries::Compute(results));
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after the start of a match, not after its end, so
    // overlapping matches count too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The keys of the values table, in page order.
std::vector<std::string> ListedKeys(const std::string& html) {
    // The pattern depends on the exact markup that opens a row, so a change to the table's cells
    // makes the key list come out empty. The group stops at the first "<" and returns the key as
    // the page escapes it.
    static const std::regex row("<tr><td><code>([^<]*)</code></td>");
    std::vector<std::string> keys;
    for (std::sregex_iterator m(html.begin(), html.end(), row), end; m != end; ++m) {
        keys.push_back((*m)[1]);
    }
    return keys;
}

TEST(TuneReport, NeedsNothingFromOutsideTheFile) {
    const std::string html = HtmlOf(TwoConfigs(4, 6));
    // Plain substrings are sought in the whole page, so even a namespace address in an svg tag's
    // xmlns attribute would fail here.
    for (const char* outside : {"http://", "https://", "src=", "<link", "<script", "url(",
                                "@import", "@font-face", "<iframe", "<img"}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
}

TEST(TuneReport, DrawsEveryMetricByTurnAndByPlayTime) {
    const std::string html = HtmlOf(TwoConfigs(4, 6));
    EXPECT_EQ(Count(html, "<svg"), 2 * std::size(tuneMetrics));
    EXPECT_EQ(Count(html, "</svg>"), 2 * std::size(tuneMetrics));
    for (const TuneMetric& metric : tuneMetrics) {
        // The closing tag ties the match to the end of a title. A metric whose title is the tail
        // of another metric's title would be counted twice.
        EXPECT_EQ(Count(html, std::string(metric.title) + " by turn</text>"), 1u) << metric.title;
        EXPECT_EQ(Count(html, std::string(metric.title) + " by play time</text>"), 1u)
            << metric.title;
    }
    // One median line and one band per configuration and chart, each in its colour.
    for (const std::string colour : {TuneReport::ColourOf(0), TuneReport::ColourOf(1)}) {
        // [^>]* keeps a match inside one tag, and the attributes must come in this order, stroke
        // before class. The colour goes into the pattern unescaped, so it must hold no character
        // that is special in a regex.
        const std::regex median("<polyline [^>]*stroke=\"" + colour + "\"[^>]*class=\"median\"");
        const std::regex band("<polygon [^>]*fill=\"" + colour + "\"");
        for (const std::regex& mark : {median, band}) {
            EXPECT_EQ(std::distance(std::sregex_iterator(html.begin(), html.end(), mark),
                                    std::sregex_iterator()),
                      static_cast<std::ptrdiff_t>(2 * std::size(tuneMetrics)))
                << colour;
        }
    }
    // Making one side a std::string compares the text, whatever kind of string ColourOf returns.
    EXPECT_NE(std::string(TuneReport::ColourOf(0)), TuneReport::ColourOf(1));
}

// A flat line on the axis could pass for a chart that failed to draw: the charts of the one
// metric no player moves say so, and no other chart does.
TEST(TuneReport, SaysSoWhereNoPlayerEverMoves) {
    const std::string html = HtmlOf(TwoConfigs(4, 6));
    EXPECT_EQ(Count(html, ">every player at 0 throughout</text>"), 2u);
    // This count leaves out the value, so it would rise above the first one if a chart claimed a
    // standstill at some other number.
    EXPECT_EQ(Count(html, "throughout</text>"), 2u);
}

struct ValuesCase {
    const char* name;
    std::vector<nlohmann::json> configs;
    std::vector<std::string> listed;
    const char* shown;  // text the values part must hold
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ValuesCase& c, std::ostream* out) { *out << c.name; }

class ValuesTable : public testing::TestWithParam<ValuesCase> {};

TEST_P(ValuesTable, ListsExactlyTheValuesThatDiffer) {
    TuneResults results;
    for (std::size_t c = 0; c < GetParam().configs.size(); ++c) {
        results.AddConfig("config" + std::to_string(c), GetParam().configs[c]);
    }
    const std::string html = HtmlOf(results);
    // Comparing whole vectors checks order and repeats as well: an extra row for an equal value
    // fails just as a missing one does.
    EXPECT_EQ(ListedKeys(html), GetParam().listed);
    EXPECT_NE(html.find(GetParam().shown), std::string::npos) << html.substr(0, 4000);
}

// The cases vary one or two keys of this set. nlohmann::json keeps object keys sorted, and the
// expected lists are in that alphabetical order too.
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
nlohmann::json Without(const char* key) {
    nlohmann::json changed = a;
    changed.erase(key);
    return changed;
}

// Most fragments are neighbouring cells of one row, so they also fix the column order: 500 of
// config0 stands before 250 of config1. 500 and 500.0 compare equal in nlohmann::json, so that
// case lists nothing. A single configuration has nothing to differ from, and all four keys are
// listed.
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
    // Markup arrives by four ways: configuration name, key, value and, below, play style. The
    // second configuration gives the key another value, so that it has a row in the table.
    results.AddConfig("<script>alert(1)</script>.json", {{"<b>key", "\"</td><img>"}});
    results.AddConfig("b'\"&.json", {{"<b>key", 1}});
    TuneSample sample;
    results.Record(0, 1, "<style>", sample);
    const std::string html = HtmlOf(results);
    for (const char* markup : {"<script", "<b>key", "<img>", "b'\"&"}) {
        EXPECT_EQ(html.find(markup), std::string::npos) << markup;
    }
    EXPECT_EQ(Count(html, "<style>"), 1u) << "the page's own only";
    // The escaped forms are sought as well, because a page that simply dropped these names would
    // pass the checks above.
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;.json"), std::string::npos);
    EXPECT_NE(html.find("b&#39;&quot;&amp;.json"), std::string::npos);
    EXPECT_NE(html.find("&lt;style&gt;"), std::string::npos);
}

TEST(TuneReport, WritesThePageAndTheSeriesDrawnBesideIt) {
    const TempDir dir;
    const TuneResults results = TwoConfigs(3, 5);
    ASSERT_TRUE(TuneReport::Write(dir.path(), results).ok());
    const auto read = [&](const char* name) {
        // Binary mode compares the bytes as written. A file that is missing reads as an empty
        // string and fails the comparison below.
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
