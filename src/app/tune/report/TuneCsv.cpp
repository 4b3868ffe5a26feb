/*
 * Turns tuning samples into CSV rows and such rows back into recorded samples. Writing walks
 * configurations, players and samples in their stored order and puts one row for each under the
 * header line. Reading has two stages: the stream is parsed row by row into a list, then the list
 * is sorted and handed to TuneResults::Record. So results is untouched while parsing can still
 * fail, but a row that Record refuses leaves the rows recorded before it in place. Both stages
 * report a bad row with the source's name and its line.
 */
#include "app/tune/report/TuneCsv.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "app/tune/report/CsvReader.h"
#include "app/tune/report/CsvText.h"
#include "app/tune/report/TuneResults.h"
#include "platform/files/OutsideText.h"

namespace {

// Where each field sits in a row: the metrics follow these.
enum Column : std::size_t { configColumn, seedColumn, styleColumn, turnColumn, secondsColumn };
// secondsColumn is 4, so metric m sits in column 5 + m. A new fixed column needs the same place in
// the enum, in HeaderColumns and in TuneCsv::Row.
constexpr std::size_t metricColumns = secondsColumn + 1;
constexpr std::size_t rowWidth = metricColumns + std::size(tuneMetrics);

// Shared by the writer and the reader's header check, so a change to tuneMetrics alters both
// together, and files written with other metrics are then refused.
std::vector<std::string> HeaderColumns() {
    std::vector<std::string> columns = {"config", "seed", "style", "turn", "seconds"};
    for (const TuneMetric& metric : tuneMetrics) columns.push_back(metric.column);
    return columns;
}

// One row as read, kept until every row is in: recorded in order of configuration, seed and
// turn, each lands at the end of its player's list and the players' list, whatever order the
// file is in.
struct ReadRow {
    std::size_t config = 0;
    int seed = 0;
    std::size_t style = 0;  // index into the styles read
    // Kept because Record runs after the sort, when the reader's position no longer tells where a
    // row came from.
    long long line = 0;
    TuneSample sample;
};

// Rows that agree in all three keys count as equal here, so the stable sort leaves them in file
// order and Record meets the earlier line first.
bool InRecordOrder(const ReadRow& a, const ReadRow& b) {
    if (a.config != b.config) return a.config < b.config;
    if (a.seed != b.seed) return a.seed < b.seed;
    return a.sample.turn < b.sample.turn;
}

// Reads rows' fields; throws TuneResults::Error with what is wrong.
class RowReader {
public:
    // Keeps a reference, so results must outlive the reader.
    explicit RowReader(const TuneResults& results) : results(results) {}

    ReadRow Row(const std::vector<std::string>& row, long long line) {
        // Int, Number and Unreadable read through this pointer, so it must be set before they are
        // called, and it means nothing once the caller refills its row.
        fields = &row;
        // The width is checked before anything else because the lookups by column below do not
        // check their index.
        if (row.size() != rowWidth) {
            throw TuneResults::Error(std::to_string(row.size()) + " fields, not " +
                                     std::to_string(rowWidth));
        }
        const std::optional<std::size_t> config = results.FindConfig(row[configColumn]);
        if (!config) {
            throw TuneResults::Error("unknown configuration " +
                                     OutsideText::Quoted(row[configColumn]));
        }
        ReadRow read{*config, Int(seedColumn, "seed"), StyleIndex(row[styleColumn]), line, {}};
        read.sample.turn = Int(turnColumn, "turn");
        read.sample.seconds = Number(secondsColumn, "seconds");
        for (std::size_t m = 0; m < std::size(tuneMetrics); ++m) {
            read.sample.metrics.*tuneMetrics[m].field =
                Number(metricColumns + m, tuneMetrics[m].column);
        }
        return read;
    }

    // The index must come from a ReadRow of this same reader. The reference lasts until a new
    // style is added, so it is asked for only once every row is parsed.
    const std::string& Style(std::size_t index) const { return styles[index]; }

private:
    // A run has a handful of styles: a short list searched beats a string in every row.
    std::size_t StyleIndex(const std::string& style) {
        const auto at = std::find(styles.begin(), styles.end(), style);
        if (at != styles.end()) return static_cast<std::size_t>(at - styles.begin());
        styles.push_back(style);
        return styles.size() - 1;
    }
    int Int(std::size_t column, const char* name) const {
        const std::optional<int> value = CsvText::ParseInt((*fields)[column]);
        if (!value) throw TuneResults::Error(Unreadable(column, name, "a whole number"));
        return *value;
    }
    double Number(std::size_t column, const char* name) const {
        const std::optional<double> value = CsvText::ParseNumber((*fields)[column]);
        if (!value) throw TuneResults::Error(Unreadable(column, name, "a finite number"));
        return *value;
    }
    std::string Unreadable(std::size_t column, const char* name, const char* wanted) const {
        return std::string(name) + " is " + OutsideText::Quoted((*fields)[column]) + ", not " +
               wanted;
    }

    const TuneResults& results;
    const std::vector<std::string>* fields = nullptr;
    std::vector<std::string> styles;
};

}  // namespace

std::string TuneCsv::Header() {
    std::string header;
    // The comma depends on the text so far being empty, which works because the first column's
    // name is not.
    for (const std::string& column : HeaderColumns())
        header += (header.empty() ? "" : ",") + column;
    return header;
}

std::string TuneCsv::Write(const TuneResults& results) {
    std::string text = Header() + '\n';
    for (const TuneConfig& config : results.Configs()) {
        for (const TunePlayer& player : config.players) {
            for (const TuneSample& sample : player.samples)
                text += Row(config.name, player.seed, player.style, sample);
        }
    }
    return text;
}

// The metrics go out in tuneMetrics order, the order RowReader takes them in. The two names pass
// through CsvText::Field, the numbers are written bare.
std::string TuneCsv::Row(std::string_view config, int seed, std::string_view style,
                         const TuneSample& sample) {
    std::string row = CsvText::Field(config) + ',' + std::to_string(seed) + ',' +
                      CsvText::Field(style) + ',' + std::to_string(sample.turn) + ',' +
                      CsvText::Number(sample.seconds);
    for (const TuneMetric& metric : tuneMetrics) {
        row += ',';
        row += CsvText::Number(sample.metrics.*metric.field);
    }
    row += '\n';
    return row;
}

void TuneCsv::Read(std::istream& in, const std::string& source, TuneResults& results,
                   long long maxRows) {
    // The limit is one above maxRows because the header line is a row to the reader too.
    CsvReader reader(in, {maxRowBytes, maxRows + 1});
    std::vector<std::string> fields;
    RowReader rowReader(results);
    std::vector<ReadRow> rows;
    const auto fail = [&](long long line, const char* what) {
        throw Error(source + " line " + std::to_string(line) + ": " + what);
    };
    try {
        if (!reader.Next(fields)) throw Error(source + " is empty");
        // Compared whole, names and order alike, since the fields are later read by position
        // alone.
        if (fields != HeaderColumns()) {
            throw Error(source + " line 1: not this build's columns (" + Header() + ")");
        }
        while (reader.Next(fields)) {
            try {
                rows.push_back(rowReader.Row(fields, reader.Line()));
            } catch (const TuneResults::Error& error) {
                fail(reader.Line(), error.what());
            }
        }
    } catch (const CsvReader::Error& error) {
        throw Error(source + " " + error.what());
    }
    std::stable_sort(rows.begin(), rows.end(), InRecordOrder);
    for (const ReadRow& row : rows) {
        try {
            results.Record(row.config, row.seed, rowReader.Style(row.style), row.sample);
        } catch (const TuneResults::Error& error) {
            fail(row.line, error.what());
        }
    }
}

void TuneCsv::Read(std::string_view text, const std::string& source, TuneResults& results) {
    std::istringstream in{std::string(text)};
    // One below the largest value, because the other overload adds one for the header and would
    // overflow.
    Read(in, source, results, std::numeric_limits<long long>::max() - 1);
}
