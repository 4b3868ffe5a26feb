#include "platform/analytics/AnalyticsLog.h"

#include <spdlog/spdlog.h>

#include <system_error>

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::function<double()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    OpenFile();
}

void AnalyticsLog::OpenFile() {
    std::error_code error;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    bool repairLine = EndsMidLine();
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
    }
}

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

double AnalyticsLog::Now() const {
    return clock_ ? clock_() : 0.0;
}

void AnalyticsLog::LevelStart(int level) {
    Event("level_start", level);
}

void AnalyticsLog::LevelComplete(int level) {
    Event("level_complete", level);
}

void AnalyticsLog::LevelFail(int level) {
    Event("level_fail", level);
}

void AnalyticsLog::Event(std::string name, int level,
                         std::vector<std::pair<std::string, int>> params) {
    nlohmann::json paramObject = nlohmann::json::object();
    for (auto& [paramName, value] : params) {
        paramObject[std::move(paramName)] = value;
    }
    Record({{"kind", "analytics"},
            {"name", std::move(name)},
            {"level", level},
            {"params", std::move(paramObject)},
            {"time", Now()}});
}

void AnalyticsLog::TrackAttribution(std::string token) {
    Record({{"kind", "attribution"}, {"token", std::move(token)}, {"time", Now()}});
}

const std::vector<nlohmann::json>& AnalyticsLog::Events() const {
    return events_;
}

void AnalyticsLog::Record(nlohmann::json event) {
    // Invalid UTF-8 in a name would make dump() throw; replacing it here, and keeping the parsed
    // line, means memory holds exactly what the file holds and both can be dumped safely.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    events_.push_back(nlohmann::json::parse(line));
    if (!writing_) {
        return;
    }
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        spdlog::warn("Could not write to the analytics log {}; keeping events in memory only",
                     file_.string());
        writing_ = false;
        out_.close();
    }
}
