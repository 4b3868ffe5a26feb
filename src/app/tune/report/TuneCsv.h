#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/tune/report/TuneSample.h"

class TuneResults;

// The players' samples as CSV in long form, one row per player and turn: the columns config,
// seed, style, turn, seconds, then one per metric in tuneMetrics order, named in a header line.
// Written by each run or shard and read back to merge them; spreadsheets and data tools read it
// as it is.
class TuneCsv {
public:
    // A file that is not this build's samples; the message names the file and the line.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Far more than a row needs (its configuration's name is the longest field), far less
    // than a file that is not one of ours may hold.
    static constexpr std::size_t maxRowBytes = 16 * 1024;

    static std::string Header();

    // Every sample, by configuration in their declared order, then seed, then turn.
    static std::string Write(const TuneResults& results);
    // One sample's row, line break included: what a player's run writes as each turn ends.
    static std::string Row(std::string_view config, int seed, std::string_view style,
                           const TuneSample& sample);

    // Records the rows of text into results, whose configurations must already be declared.
    // Throws Error, naming source, for a header other than Header(), a row of another width, an
    // unknown configuration, a field that is not a number where one belongs, or a sample that
    // contradicts another (the same turn twice, one player in two styles).
    // Reads from a stream without holding its text, in time n log n in the rows whatever their
    // order: a row longer than maxRowBytes or more than maxRows rows (blank lines counted) throw
    // Error too, so a file that never ends stops with one line.
    static void Read(std::istream& in, const std::string& source, TuneResults& results,
                     long long maxRows);
    // Text already held: a worker's output, which is the game's own.
    static void Read(std::string_view text, const std::string& source, TuneResults& results);
};
