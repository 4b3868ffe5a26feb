/*
 * Converts players' samples to CSV text and back, with the column names, their order and the row
 * width all taken from the same metric table. Writing walks configurations, players and samples
 * and formats one row for each sample. Reading demands the exact header first, since fields are
 * then picked by position, and passes each later row to a short-lived reader that parses it and
 * records it into the results. Errors from the layers below are rethrown with the source's name in
 * front.
 */
#include "app/TuneCsv.h"

#include <optional>
#include <vector>

#include "app/CsvReader.h"
#include "app/CsvText.h"
#include "app/OutsideText.h"
#include "app/TuneResults.h"

namespace {

// Where each field sits in a row: the metrics follow these.
enum Column : std::size_t { configColumn, seedColumn, styleColumn, turnColumn, secondsColumn };
// The fixed columns count from 0 and seconds is the last, at 4, so the first metric sits at 5.
constexpr std::size_t metricColumns = secondsColumn + 1;
constexpr std::size_t rowWidth = metricColumns + std::size(tuneMetrics);

// The order here must match Column: Read compares these names, but RowReader goes by position
// alone.
std::vector<std::string> HeaderColumns() {
    std::vector<std::string> columns = {"config", "seed", "style", "turn", "seconds"};
    for (const TuneMetric& metric : tuneMetrics) columns.push_back(metric.column);
    return columns;
}

// Reads one row's fields into results; throws TuneResults::Error with what is wrong.
class RowReader {
public:
    RowReader(const std::vector<std::string>& fields, TuneResults& results)
        : fields(fields), results(results) {}

    // The width is checked first because every index used below relies on it.
    void Record() {
        if (fields.size() != rowWidth) {
            throw TuneResults::Error(std::to_string(fields.size()) + " fields, not " +
                                     std::to_string(rowWidth));
        }
        // A name is only looked up here, so a misspelt one is refused and does not start a new
        // configuration.
        const std::optional<std::size_t> config = results.FindConfig(fields[configColumn]);
        if (!config) {
            throw TuneResults::Error("unknown configuration " +
                                     OutsideText::Quoted(fields[configColumn]));
        }
        // All fields, the seed included, are parsed before results.Record is called, so an
        // unreadable one leaves nothing of its row behind.
        TuneSample sample;
        sample.turn = Int(turnColumn, "turn");
        sample.seconds = Number(secondsColumn, "seconds");
        for (std::size_t m = 0; m < std::size(tuneMetrics); ++m) {
            sample.metrics.*tuneMetrics[m].field = Number(metricColumns + m, tuneMetrics[m].column);
        }
        results.Record(*config, Int(seedColumn, "seed"), fields[styleColumn], sample);
    }

private:
    int Int(std::size_t column, const char* name) const {
        const std::optional<int> value = CsvText::ParseInt(fields[column]);
        if (!value) throw TuneResults::Error(Unreadable(column, name, "a whole number"));
        return *value;
    }
    double Number(std::size_t column, const char* name) const {
        const std::optional<double> value = CsvText::ParseNumber(fields[column]);
        if (!value) throw TuneResults::Error(Unreadable(column, name, "a finite number"));
        return *value;
    }
    std::string Unreadable(std::size_t column, const char* name, const char* wanted) const {
        return std::string(name) + " is " + OutsideText::Quoted(fields[column]) + ", not " + wanted;
    }

    const std::vector<std::string>& fields;
    TuneResults& results;
};

}  // namespace

std::string TuneCsv::Header() {
    std::string header;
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

std::string TuneCsv::Row(std::string_view config, int seed, std::string_view style,
                         const TuneSample& sample) {
    // Configuration and style are free text and go through CsvText::Field; the other fields are
    // numbers.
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

// Rows are recorded as they are read, so when a later row throws, the earlier ones are already in
// results.
void TuneCsv::Read(std::string_view text, const std::string& source, TuneResults& results) {
    CsvReader reader(text);
    std::vector<std::string> fields;
    try {
        if (!reader.Next(fields)) throw Error(source + " is empty");
        // Names and order must both match: the same columns in another order would put values into
        // the wrong metrics.
        if (fields != HeaderColumns()) {
            throw Error(source + " line 1: not this build's columns (" + Header() + ")");
        }
        while (reader.Next(fields)) {
            try {
                // RowReader knows nothing of its place in the text, so the line number is added
                // here.
                RowReader(fields, results).Record();
            } catch (const TuneResults::Error& error) {
                throw Error(source + " line " + std::to_string(reader.Line()) + ": " +
                            error.what());
            }
        }
    } catch (const CsvReader::Error& error) {
        throw Error(source + " " + error.what());
    }
}
