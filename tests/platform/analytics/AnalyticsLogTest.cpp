/*
 * Checks that AnalyticsLog writes each event as one JSON line and lists the events back, and that
 * it keeps them when the file is torn, cannot be opened or fills up. The fixture gives each test
 * its own temporary folder and swaps spdlog's default logger for one that stores messages, so
 * warnings can be counted as well as events. The clock is passed in and advances by a fixed amount
 * per call, which makes each event's expected time exact. Where the file takes nothing, events
 * stay in memory up to maxUnwrittenEvents, and the later tests pin down what is kept, dropped and
 * counted around that bound.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "support/FileSizeLimit.h"

// A missing file gives no lines. A last line without a newline still counts as one, so a
// half-written line shows up in the result.
static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class AnalyticsLogTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "analytics-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of the
        // string, which afterwards holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // A folder that does not exist yet, as on a first launch.
        file_ = dir_ / "logs" / "analytics.jsonl";
        previousLogger_ = spdlog::default_logger();
        // Keeps the last 64 messages and overwrites older ones, so WarningCount is exact only
        // while a test logs no more than that.
        logSink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("analytics-test", logSink_));
    }

    void TearDown() override {
        // The default logger is global to the process, so the earlier one goes back for the tests
        // that follow.
        spdlog::set_default_logger(previousLogger_);
        std::error_code error;
        // The error_code overload reports a failed cleanup without throwing out of TearDown.
        std::filesystem::remove_all(dir_, error);
    }

    std::size_t WarningCount() const {
        std::size_t count = 0;
        for (const auto& message : logSink_->last_raw()) {
            count += message.level == spdlog::level::warn ? 1 : 0;
        }
        return count;
    }

    // Ticks by 0.5 s per event, so each event's time shows which call stamped it.
    std::function<double()> TickingClock() {
        // The time lives in the lambda, so each clock made here starts afresh and first returns
        // 0.5. Multiples of 0.5 are exact in binary, which lets the tests compare times with plain
        // equality.
        return [time = 0.0]() mutable { return time += 0.5; };
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::shared_ptr<spdlog::logger> previousLogger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logSink_;
};

struct AnalyticsCase {
    std::function<void(AnalyticsLog&)> record;
    // Leaves out "time", which depends on the event's place in the run and is added by the loop
    // that compares.
    nlohmann::json expected;
};

TEST_F(AnalyticsLogTest, EachEventIsOneJsonLineAndListedBack) {
    using nlohmann::json;
    // nlohmann::json reads a braced list of pairs that start with a string as an object. Empty
    // params are spelled json::object() because bare braces would make a null.
    const AnalyticsCase cases[] = {
        {[](AnalyticsLog& log) { log.LevelStart(3); },
         {{"kind", "analytics"},
          {"name", "level_start"},
          {"level", 3},
          {"params", json::object()}}},
        {[](AnalyticsLog& log) { log.LevelFail(3); },
         {{"kind", "analytics"}, {"name", "level_fail"}, {"level", 3}, {"params", json::object()}}},
        {[](AnalyticsLog& log) { log.LevelComplete(3); },
         {{"kind", "analytics"},
          {"name", "level_complete"},
          {"level", 3},
          {"params", json::object()}}},
        {[](AnalyticsLog& log) {
             log.Event("booster_used", 4, {{"count", 2}, {"cost", -150}});
         },
         {{"kind", "analytics"},
          {"name", "booster_used"},
          {"level", 4},
          {"params", {{"count", 2}, {"cost", -150}}}}},
        {[](AnalyticsLog& log) {
             // The same key given twice keeps the last value, so attempt 2 is what must be
             // written.
             log.Event("retry", 4, {{"attempt", 1}, {"attempt", 2}});
         },
         {{"kind", "analytics"}, {"name", "retry"}, {"level", 4}, {"params", {{"attempt", 2}}}}},
        // Bad bytes from a caller must not cost the line, nor throw when the events are dumped.
        {[](AnalyticsLog& log) { log.Event("bad\xff", 4); },
         {{"kind", "analytics"},
          {"name", "bad\xef\xbf\xbd"},
          {"level", 4},
          {"params", json::object()}}},
        {[](AnalyticsLog& log) { log.TrackAttribution("campaign-42"); },
         {{"kind", "attribution"}, {"token", "campaign-42"}}},
    };
    AnalyticsLog log(file_, TickingClock());
    for (const AnalyticsCase& testCase : cases) {
        testCase.record(log);
    }
    // The log is still open here, so each line has to have reached the file by the time its call
    // returned.
    std::vector<std::string> lines = ReadLines(file_);
    ASSERT_EQ(lines.size(), std::size(cases));
    ASSERT_EQ(log.Events().size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        json expected = cases[i].expected;
        // One clock serves all the cases, so event i is stamped 0.5 × (i + 1): the third, at i =
        // 2, reads 1.5.
        expected["time"] = 0.5 * static_cast<double>(i + 1);
        // With exceptions turned off, an unreadable line gives a discarded value, which fails the
        // comparison below and lets the remaining lines be checked.
        json written = json::parse(lines[i], nullptr, false);
        EXPECT_EQ(written, expected);
        EXPECT_EQ(log.Events()[i], expected);
    }
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(AnalyticsLogTest, AppendsToEarlierRunsAndMendsATornLastLine) {
    {
        AnalyticsLog firstRun(file_, TickingClock());
        firstRun.LevelStart(1);
    }
    // As if a run was killed halfway through writing a line.
    std::ofstream(file_, std::ios::binary | std::ios::app) << R"({"kind":"analyt)";
    // The torn text has no newline at its end, so the new run must begin a fresh line or its first
    // event would be glued to the fragment and lost.
    AnalyticsLog secondRun(file_, TickingClock());
    secondRun.LevelComplete(1);

    std::vector<std::string> lines = ReadLines(file_);
    // The first run's event, the fragment left as it was, and the new event. The fragment at index
    // 1 is not valid JSON, so it is not parsed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "level_start");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "level_complete");
    ASSERT_EQ(secondRun.Events().size(), 1u) << "memory holds this run's events only";
    EXPECT_EQ(secondRun.Events()[0]["name"], "level_complete");
}

TEST_F(AnalyticsLogTest, UnopenableFileKeepsEventsInMemory) {
    // Puts a folder where the file should be, so opening it for writing fails.
    std::filesystem::create_directories(file_);
    AnalyticsLog log(file_, TickingClock());
    log.LevelStart(2);
    log.TrackAttribution("organic");
    ASSERT_EQ(log.Events().size(), 2u);
    EXPECT_EQ(log.Events()[1]["token"], "organic");
    EXPECT_EQ(WarningCount(), 1u);
}

// On a disk that stays full the game may run for days: memory keeps the first events only.
TEST_F(AnalyticsLogTest, EventsTheFileCannotTakeAreKeptInMemoryUpToABound) {
    // Two different failures: a folder cannot be opened as a file at all, while /dev/full opens on
    // Linux but refuses writes for lack of space.
    for (const std::filesystem::path& unwritable :
         {dir_ / "a-folder", std::filesystem::path("/dev/full")}) {
        SCOPED_TRACE(unwritable.string());
        std::filesystem::create_directories(dir_ / "a-folder");
        // A new sink for each path, so warnings from the first do not count towards the second.
        logSink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("analytics-test", logSink_));
        AnalyticsLog log(unwritable, TickingClock());
        for (std::size_t i = 0; i < AnalyticsLog::maxUnwrittenEvents + 3; ++i) {
            log.Event("tick", static_cast<int>(i));
        }
        const std::vector<nlohmann::json> events = log.Events();
        ASSERT_EQ(events.size(), AnalyticsLog::maxUnwrittenEvents);
        EXPECT_EQ(events.front()["level"], 0);
        // Levels run from 0, so the last one kept is the bound minus 1: the three newest events
        // are dropped, not the oldest.
        EXPECT_EQ(events.back()["level"], AnalyticsLog::maxUnwrittenEvents - 1);
        EXPECT_EQ(WarningCount(), 2u) << "one for the file, one for the dropped events";
    }
}

// The file fills up mid-run: the events it took are read back from it, the later ones come from
// memory, in the order they happened.
TEST_F(AnalyticsLogTest, EventsAfterAFailedWriteFollowTheWrittenOnes) {
    AnalyticsLog log(file_, TickingClock());
    log.LevelStart(1);
    {
        // Measured from the first line's end, so there is room for some of the nine events below
        // but not all of them, as the bounds on the line count confirm. The limit ends with this
        // block.
        FileSizeLimit limit(std::filesystem::file_size(file_) + 200);
        for (int level = 2; level <= 10; ++level) {
            log.LevelStart(level);
        }
    }
    // Recorded after the limit is gone, yet it must still be listed behind the events held in
    // memory.
    log.LevelComplete(10);
    const std::vector<std::string> lines = ReadLines(file_);
    EXPECT_GT(lines.size(), 1u);
    EXPECT_LT(lines.size(), 10u);
    const std::vector<nlohmann::json> events = log.Events();
    ASSERT_EQ(events.size(), 11u);
    // Levels and times both rise by one step per event, so one lost, doubled or out of place where
    // the file's events meet those in memory would show.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(events[i]["level"], i + 1);
        EXPECT_EQ(events[i]["time"], 0.5 * (i + 1));
    }
    EXPECT_EQ(events[10]["name"], "level_complete");
    EXPECT_EQ(WarningCount(), 1u);
}

// A tuning run's players log to memory on purpose: the events are listed back, and no warning
// calls it trouble.
TEST_F(AnalyticsLogTest, InMemoryListsTheEventsWithoutAFileOrAWarning) {
    AnalyticsLog log = AnalyticsLog::InMemory(TickingClock());
    log.LevelStart(1);
    log.TrackAttribution("organic");
    const std::vector<nlohmann::json> events = log.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[1]["token"], "organic");
    EXPECT_EQ(WarningCount(), 0u);
}

// A tuning player counts its adverts from the log over thousands of turns: the count goes on past
// the memory bound that drops the lines, and names only analytics events of its own name.
TEST_F(AnalyticsLogTest, CountsEachEventNameBeyondTheEventsKept) {
    AnalyticsLog log = AnalyticsLog::InMemory(TickingClock());
    // Three more than memory keeps, so a count taken from the stored events would fall short.
    const int ticks = static_cast<int>(AnalyticsLog::maxUnwrittenEvents) + 3;
    for (int i = 0; i < ticks; ++i) log.Event("tick", i);
    // Memory is already full, so this event's line is dropped and only the count can show that it
    // happened.
    log.Event("rw_ad_completed", 1);
    log.TrackAttribution("rw_ad_completed");
    EXPECT_EQ(log.Events().size(), AnalyticsLog::maxUnwrittenEvents);
    EXPECT_EQ(log.Count("tick"), ticks);
    EXPECT_EQ(log.Count("rw_ad_completed"), 1);
    // Names are matched whole: a prefix of a counted name gives 0, as does a name never recorded.
    EXPECT_EQ(log.Count("rw_ad"), 0);
}
