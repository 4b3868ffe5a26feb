#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Stands in for the analytics and attribution services: each event becomes one JSON line in a
// file that outlives the run. The test driver lists this run's events by reading back the part of
// the file this run wrote, so memory stays flat however long the run. Losing the file must not cost
// the game anything, so a file problem only logs, and the events the file could not take are kept
// in memory instead, up to a bound.
class AnalyticsLog {
public:
    // Events kept in memory when the file cannot take them: plenty for any scripted run, a few
    // megabytes at most on a disk that stays full.
    static constexpr std::size_t maxUnwrittenEvents = 10000;

    AnalyticsLog(std::filesystem::path file, std::function<double()> clock);
    // A log with no file: the events are kept in memory, up to the same bound, and nothing is
    // written. For runs that must leave no trace, such as the simulated players of a tuning run.
    static AnalyticsLog InMemory(std::function<double()> clock);

    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    // A repeated parameter name keeps its last value, as a JSON object can hold it only once.
    void Event(std::string name, int level, std::vector<std::pair<std::string, int>> params = {});
    void TrackAttribution(std::string token);

    // This run's events, oldest first.
    std::vector<nlohmann::json> Events() const;
    // How many analytics events of this name this run has logged: kept apart from the lines, so
    // it stays whole after the memory bound drops events, and costs a look-up to read.
    int Count(std::string_view name) const;

private:
    struct NoFile {};
    AnalyticsLog(NoFile, std::function<double()> clock) : clock_(std::move(clock)) {}

    void OpenFile();
    bool EndsMidLine() const;
    void Record(nlohmann::json event);
    bool WriteLine(const std::string& line);
    void KeepUnwritten(std::string line);
    std::vector<std::string> WrittenLines() const;
    double Now() const;

    std::filesystem::path file_;
    std::function<double()> clock_;
    std::ofstream out_;
    bool writing_ = false;
    // This run's lines are the bytes from runStart_ on, writtenBytes_ of them.
    std::uintmax_t runStart_ = 0;
    std::uintmax_t writtenBytes_ = 0;
    std::vector<std::string> unwritten_;
    bool droppingUnwritten_ = false;
    std::map<std::string, int, std::less<>> counts_;  // by event name
};
