#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/host/HeadlessFrontEnd.h"
#include "probe/BoardView.h"
#include "probe/Finger.h"
#include "probe/HubView.h"
#include "state/PrefKeys.h"
#include "state/Upgrades.h"
#include "support/LaunchedGame.h"
#include "support/TempDir.h"

namespace {

// The game as a player meets it on a fresh install, in this process: read through the hub's view,
// touched only through a finger.
class HubViewTest : public testing::Test {
protected:
    HubViewTest() {
        // The leaderboard tutorial's card would cover the start panel of a fresh install.
        run.game.prefs.SetBool(PrefKeys::isLeaderboardTutorialShown, true);
    }

    LaunchedGame run{LaunchedGame::InMemory()};
};

struct PlayReachCase {
    const char* name;
    double interstitialWait;  // the remote value: an interstitial this long after the start
    bool openSettings;        // the settings card opened over the start panel
    double advance;           // seconds played on once play was first offered
    bool playable;            // a tap on PLAY would start a turn
    bool readyForTurn;        // the start panel stands between turns, whatever covers play
};

void PrintTo(const PlayReachCase& c, std::ostream* out) { *out << c.name; }

class PlayReach : public HubViewTest, public testing::WithParamInterface<PlayReachCase> {};

// The play button is reachable, and the game idle, only while a tap on PLAY would start a turn:
// not while a card or an advert lies over the shown button. The bot's wait between turns asks
// another question: an advert over the start panel leaves it standing, the settings card
// replaces it.
TEST_P(PlayReach, IdleMeansATapOnPlayStartsATurn) {
    const PlayReachCase& c = GetParam();
    if (c.interstitialWait > 0)
        run.game.remoteConfig.Set("interstitial_wait_time", c.interstitialWait);
    ASSERT_TRUE(run.StepUntil([] { return HubView().Idle(false); }, 10));
    if (c.openSettings) {
        ASSERT_TRUE(run.finger.Press(HubView::openSettings));
    }
    run.Advance(c.advance);

    const HubView hub;
    EXPECT_TRUE(hub.playButtonShown()) << "shown either way, dimmed under a card";
    EXPECT_EQ(hub.PlayReachable(false), c.playable);
    EXPECT_EQ(hub.Idle(false), c.playable);
    EXPECT_FALSE(hub.Idle(true)) << "a screen the game does not see covers it too";
    EXPECT_EQ(hub.ReadyForTurn(), c.readyForTurn);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, PlayReach,
    testing::Values(PlayReachCase{"NothingOverIt", 0, false, 0, true, true},
                    PlayReachCase{"UnderTheSettingsCard", 0, true, 0, false, false},
                    PlayReachCase{"UnderAnInterstitial", 4, false, 2.5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A level-mode board one hit from complete: the next volley opens its last cube.
void OneHitFromComplete(PreferenceStore& prefs) {
    prefs.SetBool(PrefKeys::cubePowersSaved, true);
    std::vector<int> powers(28, 0);
    powers[6] = 1;
    prefs.SetIntArray(PrefKeys::levelBoard.currentPowers, powers);
}

// The centre pixel of the first button a tap could press that is bound to the operation.
std::optional<glm::vec2> ButtonCentre(LaunchedGame& run, const Operation& operation) {
    for (const auto& button :
         HeadlessFrontEnd::PressableButtons(run.game.world, run.frontEnd.input().screen()))
        if (button["operation"] == operation.name)
            return glm::vec2(button["x"].get<float>(), button["y"].get<float>());
    return std::nullopt;
}

bool Idle(LaunchedGame& run, double within) {
    return run.StepUntil([&run] { return run.Idle(); }, within);
}

// The level-completed card over the play button: the play button shows dimmed under the card, but
// neither a press nor a pointer tap at its centre reaches it, only the card's own button is
// offered, and the game is neither idle nor playable.
TEST(HubViewCard, TheLevelCompletedCardKeepsThePlayButtonBehindItOutOfReach) {
    TempDir dir;
    {
        // A first install, whose review prompt was already asked for: only the card shows.
        LaunchedGame install(LaunchedGame::OnDisk(dir.path()));
        ASSERT_TRUE(install.StepUntil([&install] { return install.InScene("Level 1"); }, 5));
        install.game.prefs.SetBool(PrefKeys::appRaterShown, true);
    }
    LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
    OneHitFromComplete(run.game.prefs);
    ASSERT_TRUE(Idle(run, 5));
    const std::optional<glm::vec2> play = ButtonCentre(run, HubView::startGame);
    ASSERT_TRUE(play);

    ASSERT_TRUE(run.finger.Press(HubView::startGame));
    ASSERT_TRUE(run.StepUntil([] { return HubView().PanelShown("levelCompletedPanel"); }, 30));
    EXPECT_TRUE(HubView().playButtonShown());
    EXPECT_FALSE(HubView().PlayReachable(false)) << "shown, dimmed, but out of reach";
    EXPECT_EQ(run.Pressable(), std::vector<std::string>{"LoadNextLevel"});
    EXPECT_FALSE(run.finger.Press(HubView::startGame));

    run.frontEnd.input().InjectPointer(true, *play);
    run.Frames(2);
    run.frontEnd.input().InjectPointer(false, *play);
    run.Frames(2);
    EXPECT_FALSE(BoardView().turn()->waitingForTurnEnd) << "no turn started";
    EXPECT_TRUE(HubView().PanelShown("levelCompletedPanel"));
    EXPECT_FALSE(HubView().PanelShown("gamePlayPanel"));
    EXPECT_FALSE(Idle(run, 1)) << "not idle under the card";
}

int LevelCompletions(const LaunchedGame& run) {
    int count = 0;
    for (const auto& event : run.game.analytics.Events())
        count += event["name"] == "level_complete";
    return count;
}

// A fresh install in level mode, played only through the buttons, over three runs on one data
// folder.
TEST(HubViewEconomy, LevelModeTurnsPayTheComboBuyUpgradesAndCompleteTheLevelOnce) {
    TempDir dir;
    const UpgradeRow& ballDamage = UpgradeOf(Upgrade::BallDamage);
    {
        LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
        ASSERT_TRUE(Idle(run, 5));
        ASSERT_TRUE(run.finger.Press(HubView::startGame));
        ASSERT_TRUE(Idle(run, 30));
        const std::string comboText = HubView().comboText();  // "+N"
        ASSERT_GT(comboText.size(), 1u);
        const int combo = std::stoi(comboText.substr(1));
        EXPECT_GT(combo, 0);
        EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::coins),
                  combo * run.game.prefs.GetInt(PrefKeys::incomeLevel));
        EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::launchCount), 1);
    }

    int coinsLeft = 0;
    {
        // Coins for one ball-damage level (100 at level 1) and a board one hit from complete;
        // the leaderboard tutorial of the second volley seen already.
        LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
        run.game.prefs.SetBool(PrefKeys::isLeaderboardTutorialShown, true);
        run.game.prefs.SetInt(PrefKeys::coins, 150);
        OneHitFromComplete(run.game.prefs);
        ASSERT_TRUE(Idle(run, 5));
        const std::vector<HubView::Upgrade> offered = HubView().Upgrades();
        ASSERT_EQ(offered.size(), std::size(upgradeTable));
        EXPECT_EQ(offered[1].row, &ballDamage);
        EXPECT_EQ(offered[1].price, 100) << "the panel's own price";
        ASSERT_TRUE(run.finger.Press(HubView::OperationOf(Upgrade::BallDamage)));
        EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::coins), 50) << "exactly the price";
        EXPECT_EQ(run.game.prefs.GetInt(ballDamage.levelKey), 2);

        ASSERT_TRUE(run.finger.Press(HubView::startGame));
        ASSERT_TRUE(run.StepUntil([] { return HubView().PanelShown("levelCompletedPanel"); }, 30));
        ASSERT_TRUE(run.finger.Press(HubView::loadNextLevel));
        ASSERT_TRUE(run.StepUntil([&run] { return run.InScene("Level 2"); }, 5));
        EXPECT_EQ(LevelCompletions(run), 1);
        EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::level), 2);
        EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::levelBoard.totalRowNumber), 14);
        coinsLeft = run.game.prefs.GetInt(PrefKeys::coins);
    }

    LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
    ASSERT_TRUE(Idle(run, 5));
    EXPECT_TRUE(run.InScene("Level 2"));
    EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::coins), coinsLeft);
    EXPECT_EQ(run.game.prefs.GetInt(ballDamage.levelKey), 2);
}

}  // namespace
