#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

const std::string endless = "remote use_level_based_gameplay false\n";
// An endless board saved with nothing locked and every cube open but the two corners of the last
// row, power 1: the first ball down opens them, and the pyramid grows by two rows after the turn.
const std::string nearlyComplete =
    "set-pref LockedCubes bools 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "set-pref CubeCurrentPowers ints 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,1\n";

const Json& Leaderboard(const Json& state) { return state["leaderboard"]; }

const Json& YourLine(const Json& state) {
    for (const Json& line : Leaderboard(state)["lines"])
        if (line["you"] == true) return line;
    static const Json none;
    return none;
}

// The line right above or below the player's.
const Json& LineBeside(const Json& state, int offset) {
    return Leaderboard(state)["lines"][YourLine(state)["slot"].get<int>() + offset];
}

// "#RRGGBB" → its red and green channels.
int Channel(const Json& color, int index) {
    return std::stoi(color.get<std::string>().substr(1 + 2 * index, 2), nullptr, 16);
}
bool Greenish(const Json& color) { return Channel(color, 1) > Channel(color, 0); }
bool Reddish(const Json& color) { return Channel(color, 0) > Channel(color, 1); }

// The states a script asked for, in order.
std::vector<Json> States(const DriverRun& run) {
    std::vector<Json> states;
    for (const Json& reply : run.replies)
        if (reply.contains("leaderboard")) states.push_back(reply);
    return states;
}

void ExpectEveryReplyOk(const DriverRun& run) {
    for (const Json& reply : run.replies) EXPECT_EQ(reply["ok"], true) << reply;
}

}  // namespace

// The first leaderboard a player opens, the same on every run: its names come from the ranks.
TEST(LeaderboardDriver, ANewPlayerSeesTheTopThreeAndTheRanksAround) {
    struct Line {
        int slot;
        const char* rank;
        const char* name;
        const char* height;
        bool you;
    };
    const std::vector<Line> expected{
        {0, "#1", "Hunter", "602m", false}, {1, "#2", "Aiden", "521m", false},
        {2, "#3", "Luca", "478m", false},   {3, "#99", "Aaron", "9m", false},
        {4, "#100", "You", "7m", true},     {5, "#101", "Mason", "5m", false}};
    const std::string script = "until idle within 10\npress OpenLeaderboard\nstate\nevents\n";
    std::vector<Json> boards;
    for (int run = 0; run < 2; ++run) {
        TempDir dir;
        const DriverRun played = RunDriver(dir.path(), script);
        ASSERT_EQ(played.replies.size(), 4u) << played.rawOutput;
        ExpectEveryReplyOk(played);
        boards.push_back(Leaderboard(played.replies[2]));
        EXPECT_EQ(played.replies[2]["panels"]["leaderboardPanel"], true);
        EXPECT_EQ(played.replies[2]["panels"]["startPanel"], false);
        int opened = 0;
        for (const Json& event : played.replies[3]["events"])
            if (event["name"] == "Leaderboard_Panel_Opened" && event["level"] == 1) ++opened;
        EXPECT_EQ(opened, 1);
    }

    EXPECT_EQ(boards[0]["lines"], boards[1]["lines"]);
    const Json& lines = boards[0]["lines"];
    ASSERT_EQ(lines.size(), expected.size()) << lines;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["slot"], expected[i].slot);
        EXPECT_EQ(lines[i]["rank"], expected[i].rank);
        EXPECT_EQ(lines[i]["name"], expected[i].name);
        EXPECT_EQ(lines[i]["height"], expected[i].height);
        EXPECT_EQ(lines[i]["you"], expected[i].you);
        EXPECT_EQ(lines[i]["nameColor"], "#FFFFFF");  // opening the leaderboard flashes nothing
    }
    EXPECT_EQ(boards[0]["badge"], (Json{{"text", "#100"}, {"up", false}, {"down", false}}));
}

// Endless play from a new install, every launch one completed pyramid: the height grows by 2 a
// growth. The leaderboard is open while the board grows, so the names flash as the player passes
// the opponent above, and again when a new opponent passes the player back ten seconds later:
// a push-down follows a move up only when the player is not back at the rank the last one
// started from, so the player gains a rank every two passes.
TEST(LeaderboardDriver, ThePlayerClimbsARankEveryTwoPasses) {
    struct Growth {
        int height;
        const char* rankAfterGrowth;
        const char* rankAfterWait;  // the same: no one passes back
    };
    const std::vector<Growth> growths{{9, "#100", "#100"},
                                      {11, "#99", "#100"},
                                      {13, "#99", "#99"},
                                      {15, "#98", "#99"},
                                      {17, "#98", "#98"}};
    // The pass lands a moment before the play button is back; the push-down ten seconds after
    // the pass, so 9.3 s after the button it is still to come and 0.6 s later it flashes.
    // The leaderboard tutorial of the second volley is seen already.
    const std::string growth = endless + "set-pref IsLeaderboardTutorialShown bool true\n" +
                               nearlyComplete +
                               "until idle within 10\n"
                               "press StartGame\n"
                               "until panel startPanel within 60\n"
                               "press OpenLeaderboard\n"
                               "until panel playButton within 10\n"
                               "state\n"
                               "advance 9.3\n"
                               "state\n"
                               "advance 0.6\n"
                               "state\n"
                               "advance 1.5\n"
                               "state\n";
    TempDir dir;
    RunDriver(dir.path(), endless + "advance 0.1\nquit\n");

    for (const Growth& expected : growths) {
        SCOPED_TRACE("height " + std::to_string(expected.height));
        const DriverRun played = RunDriver(dir.path(), growth);
        ExpectEveryReplyOk(played);
        const std::vector<Json> states = States(played);
        ASSERT_EQ(states.size(), 4u) << played.rawOutput;
        const Json& grown = states[0];
        const Json& beforePush = states[1];
        const Json& pushing = states[2];
        const Json& settled = states[3];
        const bool passed = expected.height > 9;  // 9 m only reaches the one above
        const bool pushed = std::string(expected.rankAfterWait) != expected.rankAfterGrowth;

        EXPECT_EQ(YourLine(grown)["height"], std::to_string(expected.height) + "m");
        EXPECT_EQ(YourLine(grown)["rank"], expected.rankAfterGrowth);
        EXPECT_EQ(Leaderboard(grown)["badge"]["text"], expected.rankAfterGrowth);
        EXPECT_EQ(Leaderboard(grown)["badge"]["up"], passed);
        if (passed) {
            EXPECT_TRUE(Greenish(YourLine(grown)["nameColor"]));
            EXPECT_TRUE(Reddish(LineBeside(grown, 1)["nameColor"]));  // the one just passed
        }
        EXPECT_EQ(YourLine(beforePush)["rank"], expected.rankAfterGrowth);
        EXPECT_EQ(YourLine(pushing)["rank"], expected.rankAfterWait);
        EXPECT_EQ(Leaderboard(pushing)["badge"]["down"], pushed);
        if (pushed) {
            EXPECT_TRUE(Reddish(YourLine(pushing)["nameColor"]));
            EXPECT_TRUE(Greenish(LineBeside(pushing, -1)["nameColor"]));  // the one passing
            // The one who passes stands a metre above the player, the one passed a metre below.
            EXPECT_EQ(LineBeside(pushing, -1)["height"], std::to_string(expected.height + 1) + "m");
            EXPECT_EQ(LineBeside(pushing, 1)["height"], std::to_string(expected.height - 1) + "m");
        } else {
            EXPECT_EQ(YourLine(pushing)["nameColor"], "#FFFFFF");
        }
        EXPECT_EQ(YourLine(settled)["rank"], expected.rankAfterWait);
        EXPECT_EQ(YourLine(settled)["nameColor"], "#FFFFFF");
        EXPECT_EQ(Leaderboard(settled)["badge"]["down"], false);
    }
}

// From the top: the opponent who passes is a metre above, the rest of the top six made up below.
TEST(LeaderboardDriver, APushDownFromTheTopRebuildsTheTopSix) {
    TempDir dir;
    RunDriver(dir.path(), endless + "advance 0.1\nquit\n");
    const DriverRun played = RunDriver(dir.path(), endless + nearlyComplete +
                                                       "set-pref TotalRowNumber int 9\n"
                                                       "set-pref PlayerRank int 2\n"
                                                       "set-pref PreviousPlayerRank int 3\n"
                                                       "set-pref OpponentsMeters ints 10,8,6,4,2\n"
                                                       "until idle within 10\n"
                                                       "press StartGame\n"
                                                       "until idle within 60\n"
                                                       "press OpenLeaderboard\n"
                                                       "state\n"
                                                       "advance 11\n"
                                                       "state\n"
                                                       "prefs\n");
    ExpectEveryReplyOk(played);
    const std::vector<Json> states = States(played);
    ASSERT_EQ(states.size(), 2u) << played.rawOutput;
    EXPECT_EQ(YourLine(states[0])["rank"], "#1");
    EXPECT_EQ(YourLine(states[0])["slot"], 0);

    std::vector<std::string> ranks, heights;
    for (const Json& line : Leaderboard(states[1])["lines"]) {
        ranks.push_back(line["rank"]);
        heights.push_back(line["height"]);
    }
    EXPECT_EQ(ranks, (std::vector<std::string>{"#1", "#2", "#3", "#4", "#5", "#6"}));
    EXPECT_EQ(heights, (std::vector<std::string>{"12m", "11m", "10m", "8m", "6m", "3m"}));
    EXPECT_EQ(YourLine(states[1])["slot"], 1);
    const Json& prefs = played.replies.back()["prefs"];
    EXPECT_EQ(prefs["PlayerRank"]["value"], 2);
    EXPECT_EQ(prefs["PreviousPlayerRank"]["value"], 1);
    EXPECT_EQ(prefs["OpponentsMeters"]["value"], (Json{12, 10, 8, 6, 3}));
}

// An opponent's line opens that opponent's replay in place of the board, under the replay's
// camera, with the opponent's rank, name and height; closing it takes every replay ball away.
TEST(LeaderboardDriver, AnOpponentsLineOpensItsReplayAndCloseGivesTheBoardBack) {
    TempDir dir;
    const DriverRun played = RunDriver(dir.path(),
                                       "until idle within 10\n"
                                       "press OpenLeaderboard\n"
                                       "press Clicked:3\n"
                                       "state\n"
                                       "advance 3\n"
                                       "state\n"
                                       "press CloseLeaderboardGameplay\n"
                                       "state\n"
                                       "press CloseLeaderboardPanel\n"
                                       "state\n");
    ExpectEveryReplyOk(played);
    const std::vector<Json> states = States(played);
    ASSERT_EQ(states.size(), 4u) << played.rawOutput;

    const Json& opened = states[0];
    EXPECT_EQ(Leaderboard(opened)["replay"]["selection"], 3);
    EXPECT_EQ(Leaderboard(opened)["replay"]["info"], "#99 Aaron");
    EXPECT_EQ(Leaderboard(opened)["replay"]["camera"], "LeaderboardCamera");
    EXPECT_EQ(Leaderboard(opened)["meter"]["replay"], (Json{{"shown", true},
                                                            {"top", "0M"},
                                                            {"bottom", "100M"},
                                                            {"markerY", -5.3f * 9},
                                                            {"label", "9m"}}));
    EXPECT_EQ(opened["panels"]["leaderboardGameplayPanel"], true);
    EXPECT_EQ(opened["panels"]["leaderboardPanel"], false);
    EXPECT_EQ(opened["playButton"], false);
    ASSERT_EQ(opened["buttons"].size(), 1u);
    EXPECT_EQ(opened["buttons"][0]["operation"], "CloseLeaderboardGameplay");

    EXPECT_GT(Leaderboard(states[1])["replay"]["balls"], 1);

    const Json& closed = states[2];
    EXPECT_EQ(Leaderboard(closed)["replay"]["selection"], nullptr);
    EXPECT_EQ(Leaderboard(closed)["replay"]["balls"], 0);
    EXPECT_EQ(Leaderboard(closed)["replay"]["camera"], "NormalCamera");
    EXPECT_EQ(closed["panels"]["leaderboardPanel"], true);
    EXPECT_EQ(closed["playButton"], false) << "under the leaderboard's card";

    EXPECT_EQ(states[3]["playButton"], true);
    EXPECT_EQ(states[3]["panels"]["startPanel"], true);
    EXPECT_EQ(states[3]["panels"]["leaderboardPanel"], false);
}

// Without the remote "use_meter" neither meter shows.
TEST(LeaderboardDriver, TheMetersHideWithoutUseMeter) {
    TempDir dir;
    const DriverRun played = RunDriver(dir.path(),
                                       "remote use_meter false\n"
                                       "until idle within 10\n"
                                       "state\n"
                                       "press OpenLeaderboard\n"
                                       "press Clicked:0\n"
                                       "state\n");
    ExpectEveryReplyOk(played);
    const std::vector<Json> states = States(played);
    ASSERT_EQ(states.size(), 2u) << played.rawOutput;
    EXPECT_EQ(Leaderboard(states[0])["meter"]["board"]["shown"], false);
    EXPECT_EQ(states[0]["panels"]["startPanel"], true);
    EXPECT_EQ(Leaderboard(states[1])["replay"]["selection"], 0);
    EXPECT_EQ(Leaderboard(states[1])["meter"]["replay"]["shown"], false);
}
