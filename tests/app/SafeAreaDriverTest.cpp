#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

// Where the start panel's buttons stand on screen, by operation and path.
nlohmann::json ButtonAt(const nlohmann::json& state, const std::string& path) {
    for (const nlohmann::json& button : state["buttons"])
        if (button["path"] == path) return button;
    return nullptr;
}

// A notch 60 pixels deep and a home bar of 30: the top bar moves down by the notch; the start
// panel's upgrade row, on the banner at the screen's bottom, stays under the play button, which
// stands on the screen itself and stays too.
TEST(SafeAreaDriver, TheMenusKeepInsideTheSafeArea) {
    const std::string script = "until idle within 5\nstate\n";
    TempDir plain;
    TempDir notched;
    const DriverRun whole = RunDriver(plain.path(), script);
    const DriverRun notch = RunDriver(notched.path(), script, "--safe-area 0,60,540,870");
    ASSERT_EQ(whole.replies.size(), 2u) << whole.rawOutput;
    ASSERT_EQ(notch.replies.size(), 2u) << notch.rawOutput;
    const auto y = [](const DriverRun& run, const std::string& path) {
        return ButtonAt(run.replies[1], "ButtonHandler/" + path)["y"].get<double>();
    };
    EXPECT_EQ(y(notch, "StartPanel/TopBar/SettingsButton"),
              y(whole, "StartPanel/TopBar/SettingsButton") + 60);
    EXPECT_EQ(y(notch, "StartPanel/LeftEdge/LeaderboardButton"),
              y(whole, "StartPanel/LeftEdge/LeaderboardButton") + 30)
        << "the middle of the panel, from under the notch to the screen's bottom";
    EXPECT_EQ(y(notch, "PlayButton"), y(whole, "PlayButton"));
}

}  // namespace
