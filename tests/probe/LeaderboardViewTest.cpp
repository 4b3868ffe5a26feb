#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "leaderboard/LeaderboardButtonController.h"
#include "probe/HubView.h"
#include "probe/LeaderboardView.h"
#include "progress/ButtonHandler.h"
#include "state/Events.h"
#include "state/PrefKeys.h"
#include "support/LaunchedGame.h"
#include "support/TempDir.h"

using Line = LeaderboardView::Line;
using Meter = LeaderboardView::Meter;

void PrintTo(const Meter& meter, std::ostream* out) {
    *out << "{shown " << meter.shown << ", " << meter.top << " to " << meter.bottom
         << ", marker at " << meter.markerY << " labelled " << meter.label << "}";
}

namespace {

// Endless play, with a board saved with nothing locked and every cube open but the two corners of
// the last row, power 1: the first ball down opens them, and the pyramid grows by two rows after
// the turn.
void PlayEndless(LaunchedGame& launch) {
    launch.game.remoteConfig.Set("use_level_based_gameplay", false);
}

void SaveNearlyComplete(PreferenceStore& prefs) {
    prefs.SetBoolArray(PrefKeys::endlessBoard.lockedCubes, std::vector<bool>(28, false));
    std::vector<int> powers(28, 0);
    powers[21] = powers[27] = 1;
    prefs.SetIntArray(PrefKeys::endlessBoard.currentPowers, powers);
    prefs.Save();
}

// The first launch on a data folder, in endless mode: it writes the saved state a new install has.
void FirstLaunchInEndless(const TempDir& dir) {
    LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
    PlayEndless(launch);
    launch.Advance(0.1);
}

// The leaderboard as a player sees it at one moment.
struct Seen {
    std::vector<Line> lines;
    std::optional<LeaderboardView::Badge> badge;
    LeaderboardView::Replay replay;
    std::optional<Meter> boardMeter;
    std::optional<Meter> replayMeter;

    Seen() {
        const LeaderboardView view;
        lines = view.Lines();
        badge = view.badge();
        replay = view.replay();
        boardMeter = view.boardMeter();
        replayMeter = view.replayMeter();
    }

    const Line& you() const {
        for (const Line& line : lines)
            if (line.you) return line;
        static const Line none;
        return none;
    }
    // The line right above (-1) or below (+1) the player's.
    const Line& beside(int offset) const {
        return lines.at(static_cast<std::size_t>(you().slot + offset));
    }
};

// The colour as eight bits a channel, as a screen shows it.
int Channel(float value) { return static_cast<int>(std::lround(value * 255.f)); }
bool White(const Color& color) {
    return Channel(color.r) == 255 && Channel(color.g) == 255 && Channel(color.b) == 255;
}
bool Greenish(const Color& color) { return Channel(color.g) > Channel(color.r); }
bool Reddish(const Color& color) { return Channel(color.r) > Channel(color.g); }

const Operation openLeaderboard = OPERATION(ButtonHandler::OpenLeaderboard);
const Operation startGame = OPERATION(ButtonHandler::StartGame);

Operation LineOfRank(int order) {
    return OPERATION_WITH(LeaderboardButtonController::Clicked, order);
}

}  // namespace

// The first leaderboard a player opens, the same on every run: its names come from the ranks.
TEST(LeaderboardInPlay, ANewPlayerSeesTheTopThreeAndTheRanksAround) {
    struct Expected {
        int slot;
        const char* rank;
        const char* name;
        const char* height;
        bool you;
    };
    const std::vector<Expected> expected{
        {0, "#1", "Hunter", "602m", false}, {1, "#2", "Aiden", "521m", false},
        {2, "#3", "Luca", "478m", false},   {3, "#99", "Aaron", "9m", false},
        {4, "#100", "You", "7m", true},     {5, "#101", "Mason", "5m", false}};
    std::vector<Seen> boards;
    for (int run = 0; run < 2; ++run) {
        TempDir dir;
        LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
        ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 10));
        ASSERT_TRUE(launch.Press(openLeaderboard));
        boards.emplace_back();
        EXPECT_TRUE(HubView().PanelShown("leaderboardPanel"));
        EXPECT_FALSE(HubView().PanelShown("startPanel"));
        int opened = 0;
        for (const nlohmann::json& event : launch.game.analytics.Events())
            if (event["name"] == Events::leaderboardOpened && event["level"] == 1) ++opened;
        EXPECT_EQ(opened, 1);
    }

    EXPECT_EQ(boards[0].lines, boards[1].lines);
    const std::vector<Line>& lines = boards[0].lines;
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(lines[i].slot, expected[i].slot);
        EXPECT_EQ(lines[i].rank, expected[i].rank);
        EXPECT_EQ(lines[i].name, expected[i].name);
        EXPECT_EQ(lines[i].height, expected[i].height);
        EXPECT_EQ(lines[i].you, expected[i].you);
        EXPECT_TRUE(White(lines[i].nameColor)) << "opening the leaderboard flashes nothing";
    }
    ASSERT_TRUE(boards[0].badge);
    EXPECT_EQ(boards[0].badge->text, "#100");
    EXPECT_FALSE(boards[0].badge->up);
    EXPECT_FALSE(boards[0].badge->down);
}

// Endless play from a new install, every launch one completed pyramid: the height grows by 2 a
// growth. The leaderboard is open while the board grows, so the names flash as the player passes
// the opponent above, and again when a new opponent passes the player back ten seconds later:
// a push-down follows a move up only when the player is not back at the rank the last one
// started from, so the player gains a rank every two passes.
TEST(LeaderboardInPlay, ThePlayerClimbsARankEveryTwoPasses) {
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
    TempDir dir;
    FirstLaunchInEndless(dir);

    for (const Growth& expected : growths) {
        SCOPED_TRACE("height " + std::to_string(expected.height));
        LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
        PlayEndless(launch);
        // The leaderboard tutorial of the second volley is seen already.
        launch.game.prefs.SetBool(PrefKeys::isLeaderboardTutorialShown, true);
        SaveNearlyComplete(launch.game.prefs);
        ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 10));
        ASSERT_TRUE(launch.Press(startGame));
        ASSERT_TRUE(launch.StepUntil([] { return HubView().PanelShown("startPanel"); }));
        ASSERT_TRUE(launch.Press(openLeaderboard));
        ASSERT_TRUE(launch.StepUntil([] { return HubView().playButtonShown(); }, 10));
        // The pass lands a moment before the play button is back; the push-down ten seconds
        // after the pass, so 9.3 s after the button it is still to come and 0.6 s later it
        // flashes.
        const Seen grown;
        launch.Advance(9.3);
        const Seen beforePush;
        launch.Advance(0.6);
        const Seen pushing;
        launch.Advance(1.5);
        const Seen settled;
        const bool passed = expected.height > 9;  // 9 m only reaches the one above
        const bool pushed = std::string(expected.rankAfterWait) != expected.rankAfterGrowth;

        EXPECT_EQ(grown.you().height, std::to_string(expected.height) + "m");
        EXPECT_EQ(grown.you().rank, expected.rankAfterGrowth);
        ASSERT_TRUE(grown.badge);
        EXPECT_EQ(grown.badge->text, expected.rankAfterGrowth);
        EXPECT_EQ(grown.badge->up, passed);
        if (passed) {
            EXPECT_TRUE(Greenish(grown.you().nameColor));
            EXPECT_TRUE(Reddish(grown.beside(1).nameColor));  // the one just passed
        }
        EXPECT_EQ(beforePush.you().rank, expected.rankAfterGrowth);
        EXPECT_EQ(pushing.you().rank, expected.rankAfterWait);
        ASSERT_TRUE(pushing.badge);
        EXPECT_EQ(pushing.badge->down, pushed);
        if (pushed) {
            EXPECT_TRUE(Reddish(pushing.you().nameColor));
            EXPECT_TRUE(Greenish(pushing.beside(-1).nameColor));  // the one passing
            // The one who passes stands a metre above the player, the one passed a metre below.
            EXPECT_EQ(pushing.beside(-1).height, std::to_string(expected.height + 1) + "m");
            EXPECT_EQ(pushing.beside(1).height, std::to_string(expected.height - 1) + "m");
        } else {
            EXPECT_TRUE(White(pushing.you().nameColor));
        }
        EXPECT_EQ(settled.you().rank, expected.rankAfterWait);
        EXPECT_TRUE(White(settled.you().nameColor));
        ASSERT_TRUE(settled.badge);
        EXPECT_FALSE(settled.badge->down);
    }
}

// From the top: the opponent who passes is a metre above, the rest of the top six made up below.
TEST(LeaderboardInPlay, APushDownFromTheTopRebuildsTheTopSix) {
    TempDir dir;
    FirstLaunchInEndless(dir);
    LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
    PreferenceStore& prefs = launch.game.prefs;
    PlayEndless(launch);
    SaveNearlyComplete(prefs);
    prefs.SetInt(PrefKeys::endlessBoard.totalRowNumber, 9);
    prefs.SetInt(PrefKeys::playerRank, 2);
    prefs.SetInt(PrefKeys::previousPlayerRank, 3);
    prefs.SetIntArray(PrefKeys::opponentsMeters, {10, 8, 6, 4, 2});
    prefs.Save();
    ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 10));
    ASSERT_TRUE(launch.Press(startGame));
    ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }));
    ASSERT_TRUE(launch.Press(openLeaderboard));
    const Seen atTheTop;
    launch.Advance(11);
    const Seen passed;

    EXPECT_EQ(atTheTop.you().rank, "#1");
    EXPECT_EQ(atTheTop.you().slot, 0);
    std::vector<std::string> ranks, heights;
    for (const Line& line : passed.lines) {
        ranks.push_back(line.rank);
        heights.push_back(line.height);
    }
    EXPECT_EQ(ranks, (std::vector<std::string>{"#1", "#2", "#3", "#4", "#5", "#6"}));
    EXPECT_EQ(heights, (std::vector<std::string>{"12m", "11m", "10m", "8m", "6m", "3m"}));
    EXPECT_EQ(passed.you().slot, 1);
    EXPECT_EQ(prefs.GetInt(PrefKeys::playerRank), 2);
    EXPECT_EQ(prefs.GetInt(PrefKeys::previousPlayerRank), 1);
    EXPECT_EQ(prefs.GetIntArray(PrefKeys::opponentsMeters), (std::vector<int>{12, 10, 8, 6, 3}));
}

// An opponent's line opens that opponent's replay in place of the board, under the replay's
// camera, with the opponent's rank, name and height; closing it takes every replay ball away.
TEST(LeaderboardInPlay, AnOpponentsLineOpensItsReplayAndCloseGivesTheBoardBack) {
    TempDir dir;
    LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
    ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 10));
    ASSERT_TRUE(launch.Press(openLeaderboard));
    ASSERT_TRUE(launch.Press(LineOfRank(3)));

    const Seen opened;
    EXPECT_EQ(opened.replay.selection, 3);
    EXPECT_EQ(opened.replay.info, "#99 Aaron");
    EXPECT_EQ(opened.replay.camera, "LeaderboardCamera");
    EXPECT_EQ(
        opened.replayMeter,
        (Meter{.shown = true, .top = "0M", .bottom = "100M", .markerY = -5.3f * 9, .label = "9m"}));
    EXPECT_TRUE(HubView().PanelShown("leaderboardGameplayPanel"));
    EXPECT_FALSE(HubView().PanelShown("leaderboardPanel"));
    EXPECT_FALSE(launch.PlayReachable());
    EXPECT_EQ(launch.Pressable(), std::vector<std::string>{"CloseLeaderboardGameplay"});

    launch.Advance(3);
    EXPECT_GT(Seen().replay.balls, 1);

    ASSERT_TRUE(launch.Press(OPERATION(ButtonHandler::CloseLeaderboardGameplay)));
    const Seen closed;
    EXPECT_EQ(closed.replay.selection, std::nullopt);
    EXPECT_EQ(closed.replay.balls, 0);
    EXPECT_EQ(closed.replay.camera, "NormalCamera");
    EXPECT_TRUE(HubView().PanelShown("leaderboardPanel"));
    EXPECT_FALSE(launch.PlayReachable()) << "under the leaderboard's card";

    ASSERT_TRUE(launch.Press(OPERATION(ButtonHandler::CloseLeaderboardPanel)));
    EXPECT_TRUE(launch.PlayReachable());
    EXPECT_TRUE(HubView().PanelShown("startPanel"));
    EXPECT_FALSE(HubView().PanelShown("leaderboardPanel"));
}

// Without the remote "use_meter" neither meter shows.
TEST(LeaderboardInPlay, TheMetersHideWithoutUseMeter) {
    TempDir dir;
    LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
    launch.game.remoteConfig.Set("use_meter", false);
    ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 10));
    const Seen board;
    ASSERT_TRUE(board.boardMeter);
    EXPECT_FALSE(board.boardMeter->shown);
    EXPECT_TRUE(HubView().PanelShown("startPanel"));

    ASSERT_TRUE(launch.Press(openLeaderboard));
    ASSERT_TRUE(launch.Press(LineOfRank(0)));
    const Seen replay;
    EXPECT_EQ(replay.replay.selection, 0);
    ASSERT_TRUE(replay.replayMeter);
    EXPECT_FALSE(replay.replayMeter->shown);
}
