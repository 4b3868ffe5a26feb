/*
 * Checks that tuning samples survive being written as CSV and read back, and that text which does
 * not fit is refused with its file name and, for a bad row, its line. Reading adds samples to
 * results whose configurations are already declared, since a row names its configuration but does
 * not carry its remote values. The round trips therefore start from a copy with the configurations
 * alone and compare whole results for equality. The refusal cases are put together from a valid
 * header and row with one thing changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/tune/report/TuneCsv.h"
#include "app/tune/report/TuneResults.h"
#include "support/TuneFixture.h"

namespace {

using tune_fixture::Shard;
using tune_fixture::TwoConfigs;

// The configurations of results, declared in empty results: what a reader starts from.
TuneResults Declared(const TuneResults& results) {
    // Configurations are added in the order of the source, without samples, so a read that loses
    // or invents one shows up in the comparison.
    TuneResults declared;
    for (const TuneConfig& config : results.Configs()) {
        declared.AddConfig(config.name, config.remoteValues);
    }
    return declared;
}

// The file name only labels error messages here, since the text itself is passed in.
TuneResults ReadBack(const std::string& text, const TuneResults& like) {
    TuneResults read = Declared(like);
    TuneCsv::Read(text, "players.csv", read);
    return read;
}

// Names that need quoting and numbers whose shortest form is long or has an exponent.
TuneResults AwkwardResults() {
    // The name holds a comma, quotes and a line break, each of which forces quoting. Among the
    // numbers, 0.1 + 0.2 needs 17 digits to be exact, 9007199254740992 is 2 to the power 53, and
    // 1e-7 is shortest with an exponent.
    TuneResults results;
    results.AddConfig("half, \"B\"\nprice.json", {{"k", 1}});
    TuneSample sample;
    sample.turn = 7;
    sample.seconds = 0.1 + 0.2;
    sample.metrics.coins = 2147483647;
    sample.metrics.rows = 9007199254740992.0;
    sample.metrics.leaderboardRank = 1e-7;
    sample.metrics.advertsWatched = 1.0 / 3;
    results.Record(0, 12, "locks-first, adverts", sample);
    return results;
}

TEST(TuneCsv, WrittenSamplesReadBackTheSame) {
    for (const TuneResults& results : {TwoConfigs(5, 8), AwkwardResults()}) {
        const std::string text = TuneCsv::Write(results);
        EXPECT_EQ(text.substr(0, text.find('\n')), TuneCsv::Header());
        EXPECT_EQ(ReadBack(text, results), results);
    }
}

// Fields are quoted only when they must be; numbers in their shortest exact form.
TEST(TuneCsv, QuotesWhatMustBeAndWritesShortExactNumbers) {
    const std::string text = TuneCsv::Write(AwkwardResults());
    // Everything after the header's line break, not just the next line: the quoted name contains a
    // line break, so this one row spans two lines of text.
    const std::string row = text.substr(text.find('\n') + 1);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(row.rfind("\"half, \"\"B\"\"\nprice.json\",12,\"locks-first, adverts\",7,"
                        "0.30000000000000004,2147483647,",
                        0),
              0u)
        << row;
    // The commas on both sides make each number match as a whole field, not as part of a longer
    // one.
    for (const char* number : {",9007199254740992,", ",1e-07,", ",0.3333333333333333,"}) {
        EXPECT_NE(row.find(number), std::string::npos) << number;
    }
}

// Recorded from the last turn back, written in order.
TEST(TuneCsv, LinesInConfigThenSeedThenTurnOrder) {
    std::istringstream lines(TuneCsv::Write(Shard(0, 1, 3, 2)));
    std::string line;
    std::getline(lines, line);
    std::vector<std::tuple<bool, int, int>> keys;  // halved.json?, seed, turn
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // Field 2, the play style, takes no part in the order. False sorts before true, so rows of
        // halved.json must come after those of the other configuration.
        keys.emplace_back(fields[0] == "halved.json", std::stoi(fields[1]), std::stoi(fields[3]));
    }
    // The count of 18 comes first because an empty list would also pass as sorted.
    EXPECT_EQ(keys.size(), 2u * 3 * 3);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

// Rows from the last player's last turn back to the first's first read as the rows in order.
TEST(TuneCsv, RowsInAnyOrderReadTheSame) {
    const TuneResults results = TwoConfigs(6, 5);
    std::istringstream lines(TuneCsv::Write(results));
    std::string header, line;
    std::getline(lines, header);
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    // Only the rows are turned round. The header has to stay first, as it is checked against this
    // build's columns.
    std::string reversed = header + "\n";
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) reversed += *row + "\n";
    EXPECT_EQ(ReadBack(reversed, results), results);
}

TEST(TuneCsv, ReadsWindowsLineEndsAndAMissingFinalLineBreak) {
    const TuneResults results = TwoConfigs(2, 2);
    std::string text;
    for (const char c : TuneCsv::Write(results))
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadBack(text, results), results);
    // Drops the final "\r\n", two characters, so the last row ends with the text itself.
    text.resize(text.size() - 2);
    EXPECT_EQ(ReadBack(text, results), results);
}

// The error is a part of the message, looked for anywhere in it.
struct RefusedCsvCase {
    const char* name;
    std::string text;
    std::string error;
};
void PrintTo(const RefusedCsvCase& c, std::ostream* out) { *out << c.name; }

class RefusedCsv : public testing::TestWithParam<RefusedCsvCase> {};

// A file that is not this build's samples stops the merge with its name and line.
TEST_P(RefusedCsv, NameTheFileAndLine) {
    TuneResults results;
    // Only "a" is declared, which is what makes "b" an unknown configuration in the cases below.
    results.AddConfig("a", nlohmann::json::object());
    try {
        TuneCsv::Read(GetParam().text, "shard3/players.csv", results);
        FAIL() << "accepted";
    } catch (const TuneCsv::Error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("shard3/players.csv", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// Taken from the table of metrics, so the rows built below keep the right number of fields when a
// metric is added or removed.
constexpr std::size_t metrics = std::size(tuneMetrics);

std::string Rows(const std::string& rows) { return TuneCsv::Header() + "\n" + rows; }
// ",0" for each of count metrics.
std::string Zeros(std::size_t count) {
    std::string zeros;
    for (std::size_t m = 0; m < count; ++m) zeros += ",0";
    return zeros;
}
// A row of configuration "a" with the five leading fields given.
std::string Row(const std::string& leading) { return leading + Zeros(metrics) + "\n"; }
// A valid row: configuration a, seed 1, style s, turn 0, second 0, then a zero for each metric.
// Put before a bad row, it shows that the line number is counted and not fixed.
const std::string good = Row("a,1,s,0,0");

INSTANTIATE_TEST_SUITE_P(
    TuneCsv, RefusedCsv,
    testing::Values(
        RefusedCsvCase{"Empty", "", "shard3/players.csv is empty"},
        RefusedCsvCase{"AnotherBuildsColumns", "config,seed,style,turn,seconds,coins\n" + good,
                       "line 1: not this build's columns"},
        RefusedCsvCase{"RowTooShort", Rows(good + "a,1,s,1,5\n"), "line 3: 5 fields, not"},
        RefusedCsvCase{"UnknownConfiguration", Rows(Row("b,1,s,0,0")),
                       "line 2: unknown configuration \"b\""},
        RefusedCsvCase{"SeedNotANumber", Rows(Row("a,x,s,0,0")),
                       "seed is \"x\", not a whole number"},
        RefusedCsvCase{"TurnWithAFraction", Rows(Row("a,1,s,0.5,0")), "turn is \"0.5\""},
        RefusedCsvCase{"SecondsNotFinite", Rows(Row("a,1,s,0,nan")),
                       "seconds is \"nan\", not a finite number"},
        RefusedCsvCase{"MetricWithALocalesComma",
                       Rows("a,1,s,0,0,\"1,5\"" + Zeros(metrics - 1) + "\n"),
                       std::string(tuneMetrics[0].column) + " is \"1,5\""},
        RefusedCsvCase{"MetricEmpty", Rows("a,1,s,0,0" + Zeros(metrics - 1) + ",\n"),
                       std::string(tuneMetrics[metrics - 1].column) + " is \"\""},
        RefusedCsvCase{"SameTurnTwice", Rows(good + good),
                       "line 3: player 1 of \"a\" has turn 0 twice"},
        RefusedCsvCase{"QuoteNeverClosed", Rows(good + "\"a,1,s\n"),
                       "line 3: a quote that is never closed"},
        RefusedCsvCase{"QuoteInsideAField", Rows(Row("a\"b,1,s,0,0")), "a quote inside"},
        RefusedCsvCase{"TextAfterAClosingQuote", Rows(Row("\"a\"b,1,s,0,0")),
                       "text after a closing quote"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
