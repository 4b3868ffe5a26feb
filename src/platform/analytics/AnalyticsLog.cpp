/*
 * Records analytics events as JSON, one object per line, appended to a file, and holds in memory
 * the lines the file cannot take. Event and TrackAttribution both end in Record, which tries the
 * file first; after one failed write the file is given up and later lines go to memory. Events
 * therefore gets the order of recording by reading this run's part of the file and then the lines
 * in memory. The counts are kept apart from both, so they need no reading back.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <system_error>

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::function<double()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    OpenFile();
}

AnalyticsLog AnalyticsLog::InMemory(std::function<double()> clock) {
    return AnalyticsLog(NoFile{}, std::move(clock));
}

void AnalyticsLog::OpenFile() {
    // Errors are collected here rather than thrown, so a bad path costs the file and not the run.
    // A directory that could not be made shows up as a failed open below.
    std::error_code error;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    bool repairLine = EndsMidLine();
    // Binary mode keeps a newline at one byte on every platform; runStart_ and writtenBytes_ are
    // byte positions and rely on that.
    out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        spdlog::warn("Could not open the analytics log {}; keeping events in memory only",
                     file_.string());
        return;
    }
    writing_ = true;
    // A run that died mid-write left half a line; without a newline our first event would be
    // glued onto it and both would be unreadable.
    if (repairLine) {
        out_ << '\n';
        // Flushed before the size is taken, so that the added newline counts as part of the
        // earlier runs: a file of 120 bytes cut off mid-line gives a runStart_ of 121.
        out_.flush();
    }
    // Where this run's lines begin. A file without a size (a device) gives none to read back, so
    // its events are read from memory.
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    if (error || !std::filesystem::is_regular_file(file_, error)) {
        spdlog::warn("The analytics log {} is not a regular file; keeping events in memory only",
                     file_.string());
        writing_ = false;
        out_.close();
        return;
    }
    runStart_ = size;
}

// Opens at the end, so tellg gives the size. A missing, empty or unreadable file counts as ending
// properly and gets no extra newline.
bool AnalyticsLog::EndsMidLine() const {
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) {
        return false;
    }
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

double AnalyticsLog::Now() const { return clock_ ? clock_() : 0.0; }

void AnalyticsLog::LevelStart(int level) { Event("level_start", level); }

void AnalyticsLog::LevelComplete(int level) { Event("level_complete", level); }

void AnalyticsLog::LevelFail(int level) { Event("level_fail", level); }

void AnalyticsLog::Event(std::string name, int level,
                         std::vector<std::pair<std::string, int>> params) {
    nlohmann::json paramObject = nlohmann::json::object();
    for (auto& [paramName, value] : params) {
        // When a parameter name comes twice, the last value wins.
        paramObject[std::move(paramName)] = value;
    }
    // Counted before the name is moved away below, and whether or not the line can be stored
    // later.
    ++counts_[name];
    Record({{"kind", "analytics"},
            {"name", std::move(name)},
            {"level", level},
            {"params", std::move(paramObject)},
            {"time", Now()}});
}

void AnalyticsLog::TrackAttribution(std::string token) {
    Record({{"kind", "attribution"}, {"token", std::move(token)}, {"time", Now()}});
}

std::vector<nlohmann::json> AnalyticsLog::Events() const {
    std::vector<nlohmann::json> events;
    for (const std::vector<std::string>& lines : {WrittenLines(), unwritten_}) {
        for (const std::string& line : lines) {
            // The last argument turns exceptions off: a line that does not parse comes back as
            // discarded and is left out.
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded()) {
                events.push_back(std::move(event));
            }
        }
    }
    return events;
}

int AnalyticsLog::Count(std::string_view name) const {
    const auto found = counts_.find(name);
    return found == counts_.end() ? 0 : found->second;
}

std::vector<std::string> AnalyticsLog::WrittenLines() const {
    std::vector<std::string> lines;
    // Nothing was written in this run, which is also the case when the file could not be used.
    if (writtenBytes_ == 0) {
        return lines;
    }
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(runStart_));
    // Reads exactly the bytes this run wrote, starting where it began. That holds only as long as
    // nothing else appends to the file meanwhile.
    std::string text(writtenBytes_, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) {
        spdlog::warn("Could not read back the analytics log {}", file_.string());
        // After a short read only the bytes that arrived are kept; a line cut off by it fails to
        // parse in Events and is skipped.
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    for (std::size_t start = 0; start < text.size();) {
        // The end of the text stands in for a missing last newline. With "a\nb\n" start goes 0, 2,
        // 4 and stops, giving two lines and no empty third.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void AnalyticsLog::Record(nlohmann::json event) {
    // Invalid UTF-8 in a name would make dump() throw; replacing it here means what is read back
    // is exactly what was written and can be dumped again safely.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // When the write fails, the same line falls through to memory, so the event that met the
    // failure is not lost.
    if (writing_ && WriteLine(line)) {
        return;
    }
    KeepUnwritten(std::move(line));
}

bool AnalyticsLog::WriteLine(const std::string& line) {
    out_ << line << '\n';
    // Without the flush a full disk might show only some lines later, when this one could no
    // longer be moved to memory.
    out_.flush();
    if (out_) {
        // The 1 is the newline. A failed line is not counted, so WrittenLines never takes a
        // half-written one for part of this run.
        writtenBytes_ += line.size() + 1;
        return true;
    }
    spdlog::warn("Could not write to the analytics log {}; keeping events in memory only",
                 file_.string());
    // Writing is not tried again: a later line in the file would be read back ahead of the earlier
    // ones in memory.
    writing_ = false;
    out_.close();
    return false;
}

void AnalyticsLog::KeepUnwritten(std::string line) {
    // When the room is used up the earliest events stay and later ones are dropped, with one
    // warning for the whole run.
    if (unwritten_.size() < maxUnwrittenEvents) {
        unwritten_.push_back(std::move(line));
        return;
    }
    if (!droppingUnwritten_) {
        spdlog::warn("Kept {} analytics events in memory; dropping later ones", maxUnwrittenEvents);
        droppingUnwritten_ = true;
    }
}
