#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TuneSeries.h"
#include "platform/files/AtomicFile.h"

class TuneResults;

// The page that shows what configurations do to players' progress: one self-contained HTML file
// (its styles inline, charts as inline SVG, nothing fetched), opened in any browser. At the top
// the configurations and the remote values in which they differ, then for each metric a chart
// against turns and one against play time. The same bytes for the same results, so a merged
// report can be compared with an unsharded one.
class TuneReport {
public:
    static constexpr const char* reportFile = "report.html";
    static constexpr const char* seriesFile = "series.csv";

    // The colour of each configuration, in their order: blue and orange first, which stay apart
    // for readers with any common colour-vision deficiency.
    static const char* ColourOf(std::size_t config);

    static std::string Html(const TuneResults& results, const std::vector<TuneChartSeries>& charts);

    // Computes the series and writes report.html and, beside it, series.csv (the curves as
    // drawn) into the existing folder dir, each whole or not at all.
    static FileWriteResult Write(const std::filesystem::path& dir, const TuneResults& results);
};
