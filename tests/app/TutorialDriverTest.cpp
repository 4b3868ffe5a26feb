#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// Two volleys from a fresh start; the second ends when `secondEnd` holds.
std::string TwoTurns(const std::string& secondEnd = "idle") {
    return "until idle within 5\n"
           "press StartGame\n"
           "until idle within 60\n"
           "state\n"
           "press StartGame\n"
           "until " +
           secondEnd +
           " within 60\n"
           "state\n";
}

std::vector<Json> States(const DriverRun& run) {
    std::vector<Json> states;
    for (const Json& reply : run.replies)
        if (reply.contains("scene")) states.push_back(reply);
    return states;
}

std::vector<std::string> Pressable(const Json& state) {
    std::vector<std::string> operations;
    for (const Json& button : state["buttons"]) operations.push_back(button["operation"]);
    return operations;
}

int EventCount(const Json& events, const std::string& name) {
    int count = 0;
    for (const Json& event : events["events"]) count += event["name"] == name;
    return count;
}

struct ModeCase {
    const char* name;
    const char* remote;  // the mode's remote line
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class LeaderboardTutorial : public testing::TestWithParam<ModeCase> {};

// At the second volley (the remote default) the card points at the leaderboard; its two steps
// end in Hunter's replay at 602 m, as a tap on the first opponent would open it. It is saved as
// seen, and the next start that reaches the same volley again plays on without it.
TEST_P(LeaderboardTutorial, ShowsItsTwoStepsOnceAndEndsInHuntersReplay) {
    TempDir dir;
    // The card covers the play button: the second volley ends when it shows.
    const DriverRun first =
        RunDriver(dir.path(), std::string(GetParam().remote) + TwoTurns("panel tutorialPanel") +
                                  "press TutorialFirstPartCompleted\n"
                                  "state\n"
                                  "press TutorialSecondPartCompleted\n"
                                  "frames 1\n"
                                  "state\n"
                                  "events\n"
                                  "prefs\n");
    for (const Json& reply : first.replies) ASSERT_EQ(reply["ok"], true) << reply;
    const std::vector<Json> states = States(first);
    ASSERT_EQ(states.size(), 4u) << first.rawOutput;
    const Json& afterFirstTurn = states[0];
    const Json& stepOne = states[1];
    const Json& stepTwo = states[2];
    const Json& replay = states[3];

    EXPECT_EQ(afterFirstTurn["tutorial"], nullptr);
    EXPECT_EQ(stepOne["tutorial"], 1);
    EXPECT_FALSE(stepOne["playButton"]) << "shown once the board has settled, under the card";
    EXPECT_EQ(Pressable(stepOne), std::vector<std::string>{"TutorialFirstPartCompleted"})
        << "the card covers every other button";

    EXPECT_EQ(stepTwo["tutorial"], 2);
    EXPECT_TRUE(stepTwo["panels"]["leaderboardPanel"]);
    EXPECT_FALSE(stepTwo["panels"]["startPanel"]);
    EXPECT_EQ(stepTwo["leaderboard"]["replay"]["selection"], 0) << "the first replay board";
    EXPECT_EQ(stepTwo["leaderboard"]["replay"]["camera"], "NormalCamera");
    EXPECT_EQ(Pressable(stepTwo), std::vector<std::string>{"TutorialSecondPartCompleted"});

    EXPECT_EQ(replay["tutorial"], nullptr);
    EXPECT_FALSE(replay["panels"]["tutorialPanel"]);
    EXPECT_FALSE(replay["panels"]["leaderboardPanel"]);
    EXPECT_TRUE(replay["panels"]["leaderboardGameplayPanel"]);
    EXPECT_EQ(replay["leaderboard"]["replay"]["info"], "#1 Hunter");
    EXPECT_EQ(replay["leaderboard"]["replay"]["selection"], 0);
    EXPECT_EQ(replay["leaderboard"]["replay"]["camera"], "LeaderboardCamera");
    EXPECT_EQ(replay["leaderboard"]["meter"]["replay"]["label"], "602m");
    EXPECT_EQ(Pressable(replay), std::vector<std::string>{"CloseLeaderboardGameplay"});
    EXPECT_EQ(EventCount(first.replies[first.replies.size() - 2], "Leaderboard_Panel_Opened"), 1);
    EXPECT_EQ(first.replies.back()["prefs"]["IsLeaderboardTutorialShown"]["value"], 1);

    // The counters back where the tutorial was due: a restart still plays on.
    const DriverRun second = RunDriver(
        dir.path(), std::string(GetParam().remote) +
                        "set-pref LaunchCount int 0\nset-pref Level int 1\n" + TwoTurns());
    for (const Json& reply : second.replies) ASSERT_EQ(reply["ok"], true) << reply;
    for (const Json& state : States(second)) EXPECT_EQ(state["tutorial"], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeaderboardTutorial,
                         testing::Values(ModeCase{"LevelMode", ""},
                                         ModeCase{"EndlessMode",
                                                  "remote use_level_based_gameplay false\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderboardTutorialOff, NeverShows) {
    TempDir dir;
    const DriverRun run =
        RunDriver(dir.path(), "remote show_leaderboard_tutorial false\n" + TwoTurns());
    const std::vector<Json> states = States(run);
    ASSERT_EQ(states.size(), 2u) << run.rawOutput;
    for (const Json& state : states) EXPECT_EQ(state["tutorial"], nullptr);
}

}  // namespace
