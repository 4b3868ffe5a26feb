#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/ui/Operation.h"
#include "probe/Finger.h"
#include "probe/HubView.h"
#include "progress/ButtonHandler.h"
#include "state/PrefKeys.h"

namespace {

// The game as a player meets it on a fresh install, in this process: read through the hub's view,
// touched only through a finger.
class HubViewTest : public testing::Test {
protected:
    HubViewTest()
        : game(InMemory()),
          frontEnd(game.world),
          finger(frontEnd.input(), [this] { game.Step(); }) {
        // The leaderboard tutorial's card would cover the start panel of a fresh install.
        game.prefs.SetBool(PrefKeys::isLeaderboardTutorialShown, true);
    }

    static Options InMemory() {
        Options options;
        options.headless = true;
        options.seed = 1;
        options.inMemory = true;
        return options;
    }

    // False when the condition still fails after that many seconds of play.
    bool StepUntil(const std::function<bool()>& condition, double seconds) {
        for (double waited = 0; !condition(); waited += Game::fixedStep) {
            if (waited >= seconds) return false;
            game.Step();
        }
        return true;
    }

    void Advance(double seconds) {
        for (double waited = 0; waited < seconds; waited += Game::fixedStep) game.Step();
    }

    Game game;
    HeadlessFrontEnd frontEnd;
    Finger finger;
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
    if (c.interstitialWait > 0) game.remoteConfig.Set("interstitial_wait_time", c.interstitialWait);
    game.Start();
    ASSERT_TRUE(StepUntil([] { return HubView().Idle(false); }, 10));
    if (c.openSettings) {
        ASSERT_TRUE(finger.Press(OPERATION(ButtonHandler::OpenSettings)));
    }
    Advance(c.advance);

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

}  // namespace
