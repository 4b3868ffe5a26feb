#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tune/report/TuneOptions.h"
#include "app/tune/report/TuneSeries.h"
#include "platform/files/AtomicFile.h"

class TuneResults;

// The page that shows what configurations do to players' progress: one self-contained HTML file
// (its styles inline, charts as inline SVG, nothing fetched), opened in any browser. At the top
// the configurations and the remote values in which they differ, then the answer: for two
// configurations a verdict table (TuneVerdict), for a sweep the response of each metric to the
// swept value; then the pace (TunePace), and for each metric a chart against turns and one
// against play time, for all players and, on request, per group. A metric that means nothing in
// the run (rows in level play, a count nobody moves) is left out with a line that says why. The
// same bytes for the same results, so a merged report can be compared with an unsharded one. What
// the report shows beyond its configurations' players.
struct TuneReportOptions {
    TuneGrouping by = TuneGrouping::none;  // groups drawn beside all players
    std::string sweepKey;                  // the remote key a sweep varies, or empty
};

class TuneReport {
public:
    using Options = TuneReportOptions;

    static constexpr const char* reportFile = "report.html";
    static constexpr const char* seriesFile = "series.csv";

    // The colour of each configuration, in their order: blue and orange first, which stay apart
    // for readers with any common colour-vision deficiency.
    static const char* ColourOf(std::size_t config);

    static std::string Html(const TuneResults& results, const std::vector<TuneChartSeries>& charts,
                            const Options& options = {});

    // Computes the series and writes report.html and, beside it, series.csv (the curves of every
    // player as drawn) into the existing folder dir, each whole or not at all.
    static FileWriteResult Write(const std::filesystem::path& dir, const TuneResults& results,
                                 const Options& options = {});
};
