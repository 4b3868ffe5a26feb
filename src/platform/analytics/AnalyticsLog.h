#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// Stands in for the analytics and attribution services: each event becomes one JSON line in a
// file that outlives the run, and stays in memory so the test driver can list this run's events.
// Losing the file must not cost the game anything, so a file problem only logs and events are
// still kept in memory.
class AnalyticsLog {
  public:
    AnalyticsLog(std::filesystem::path file, std::function<double()> clock);

    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    // A repeated parameter name keeps its last value, as a JSON object can hold it only once.
    void Event(std::string name, int level, std::vector<std::pair<std::string, int>> params = {});
    void TrackAttribution(std::string token);

    const std::vector<nlohmann::json>& Events() const;

  private:
    void OpenFile();
    bool EndsMidLine() const;
    void Record(nlohmann::json event);
    double Now() const;

    std::filesystem::path file_;
    std::function<double()> clock_;
    std::ofstream out_;
    bool writing_ = false;
    std::vector<nlohmann::json> events_;
};
