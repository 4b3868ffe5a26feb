#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdvertising.h"
#include "probe/HubView.h"
#include "probe/LeaderboardView.h"
#include "probe/PlayerStanding.h"
#include "probe/ServicesView.h"
#include "progress/ButtonHandler.h"
#include "state/Events.h"
#include "state/PrefKeys.h"
#include "support/LaunchedGame.h"
#include "support/TempDir.h"

namespace {

using Showing = SimulatedAdvertising::Showing;

const Operation startGame = OPERATION(ButtonHandler::StartGame);

bool Has(const std::vector<std::string>& operations, const std::string& operation) {
    return std::find(operations.begin(), operations.end(), operation) != operations.end();
}

// An interstitial due a second into the level scene stops game time and takes every tap until it
// is closed; a rewarded answer does not close it.
TEST(Adverts, AnInterstitialStopsGameTimeAndTakesEveryTapUntilClosed) {
    LaunchedGame launch(LaunchedGame::InMemory());
    launch.game.remoteConfig.Set("interstitial_wait_time", 1);
    ASSERT_TRUE(launch.StepUntil([&] { return launch.InScene("Level 1"); }, 5));
    launch.Advance(1.2);

    EXPECT_EQ(launch.game.ads.showing(), Showing::Interstitial);
    EXPECT_EQ(ServicesView::interstitialCountdown(), 1);
    EXPECT_EQ(launch.game.world.time.timeScale, 0.f);
    EXPECT_EQ(launch.Pressable(), std::vector<std::string>{}) << "nothing of the game is pressable";
    EXPECT_EQ(PlayerStanding::Of(launch.game.world).interstitialsShown, 1);
    EXPECT_FALSE(launch.game.ads.AnswerRewarded(RewardedResult::Skipped));
    EXPECT_FALSE(launch.Press(startGame));

    EXPECT_TRUE(launch.game.ads.CloseInterstitial());
    EXPECT_FALSE(launch.game.ads.CloseInterstitial()) << "closed once";
    launch.Frames(1);
    EXPECT_EQ(launch.game.ads.showing(), Showing::None);
    EXPECT_EQ(launch.game.world.time.timeScale, 1.f);
}

// The banner comes with its first load, 2 s in, or at once when a banner has loaded earlier.
// Unready, the interstitial that falls due is skipped and the count starts over.
TEST(Adverts, TheBannerComesWithItsLoadAndAnUnreadyServiceSkipsTheInterstitial) {
    {
        LaunchedGame launch(LaunchedGame::InMemory());
        launch.game.remoteConfig.Set("interstitial_wait_time", 1);
        launch.game.ads.SetReady(false);
        launch.Advance(1.9);
        EXPECT_FALSE(launch.game.ads.bannerShown());
        EXPECT_EQ(launch.game.ads.showing(), Showing::None) << "unready: no interstitial";
        EXPECT_EQ(launch.game.world.time.timeScale, 1.f);
        launch.Advance(0.2);
        EXPECT_TRUE(launch.game.ads.bannerShown());
    }
    LaunchedGame early(LaunchedGame::InMemory());
    early.Advance(0.1);
    ASSERT_TRUE(early.game.ads.RaiseAdvertLoaded());
    early.Frames(1);
    EXPECT_TRUE(early.game.ads.bannerShown());
}

// Every run starts in the loading scene; the banner that loads at 2 s ends its 4 s wait.
TEST(LoadingAndReview, ARunStartsInTheLoadingSceneAndHandsOverToTheSavedLevel) {
    TempDir dir;
    LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
    launch.game.prefs.SetInt(PrefKeys::level, 12);
    launch.game.prefs.Save();
    launch.Advance(1);
    const std::optional<ServicesView::Loading> loading = ServicesView(launch.game.world).loading();
    EXPECT_TRUE(launch.InScene("Controller Level"));
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->nextSceneRequested);
    EXPECT_GT(loading->fill, 0.f);
    EXPECT_LT(loading->fill, 0.95f);

    ASSERT_TRUE(launch.StepUntil([&] { return launch.InScene("Level 2"); }, 5));
    EXPECT_EQ(ServicesView(launch.game.world).loading(), std::nullopt);
}

// The first turn in level mode asks for the review: the dialog covers the game and its stars are
// pressed like the game's own buttons; the pause card stops game time and resuming starts it.
TEST(LoadingAndReview, TheReviewDialogCoversTheGameAndThePauseCardStopsTime) {
    TempDir dir;
    LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
    const SimulatedReview& review = launch.game.review;
    ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 10));
    ASSERT_TRUE(launch.Press(startGame));
    ASSERT_TRUE(launch.StepUntil([&] { return review.dialogShown(); }));
    EXPECT_EQ(review.requestCount(), 1);
    EXPECT_TRUE(Has(launch.Pressable(), "NotNow"));
    EXPECT_FALSE(Has(launch.Pressable(), "StartGame")) << "the dialog covers the game";

    ASSERT_TRUE(launch.Press("RateStars:4"));
    EXPECT_FALSE(review.dialogShown());
    EXPECT_EQ(review.lastRating(), 4);

    ASSERT_TRUE(launch.StepUntil([&] { return launch.Idle(); }));
    ASSERT_TRUE(launch.Press(startGame));
    ASSERT_TRUE(launch.Press(OPERATION(ButtonHandler::PauseGame)));
    EXPECT_TRUE(HubView().PanelShown("pausePanel"));
    EXPECT_EQ(launch.game.world.time.timeScale, 0.f);
    ASSERT_TRUE(launch.Press(OPERATION(ButtonHandler::ResumeGame)));
    EXPECT_FALSE(HubView().PanelShown("pausePanel"));
    EXPECT_EQ(launch.game.world.time.timeScale, 1.f);
    EXPECT_EQ(launch.game.prefs.GetInt(PrefKeys::appRaterShown), 1);
}

struct ModeCase {
    const char* name;
    bool levelMode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

// The tutorial's step after each of two volleys from the start; the second ends when secondEnd
// holds.
struct TwoVolleys {
    std::optional<int> afterFirst;
    std::optional<int> afterSecond;
};

TwoVolleys PlayTwoVolleys(LaunchedGame& launch, const std::function<bool()>& secondEnd) {
    TwoVolleys seen;
    EXPECT_TRUE(launch.StepUntil([&] { return launch.Idle(); }, 5));
    EXPECT_TRUE(launch.Press(startGame));
    EXPECT_TRUE(launch.StepUntil([&] { return launch.Idle(); }));
    seen.afterFirst = ServicesView::tutorialStep();
    EXPECT_TRUE(launch.Press(startGame));
    EXPECT_TRUE(launch.StepUntil(secondEnd));
    seen.afterSecond = ServicesView::tutorialStep();
    return seen;
}

class LeaderboardTutorial : public testing::TestWithParam<ModeCase> {
protected:
    void SetMode(LaunchedGame& launch) const {
        if (!GetParam().levelMode) launch.game.remoteConfig.Set("use_level_based_gameplay", false);
    }
};

// At the second volley (the remote default) the card points at the leaderboard; its two steps
// end in Hunter's replay at 602 m, as a tap on the first opponent would open it. It is saved as
// seen, and the next start that reaches the same volley again plays on without it.
TEST_P(LeaderboardTutorial, ShowsItsTwoStepsOnceAndEndsInHuntersReplay) {
    TempDir dir;
    {
        LaunchedGame launch(LaunchedGame::OnDisk(dir.path()));
        SetMode(launch);
        // The card covers the play button: the second volley ends when it shows.
        const TwoVolleys volleys =
            PlayTwoVolleys(launch, [] { return HubView().PanelShown("tutorialPanel"); });
        EXPECT_EQ(volleys.afterFirst, std::nullopt);
        EXPECT_EQ(volleys.afterSecond, 1);
        EXPECT_FALSE(launch.PlayReachable()) << "shown once the board has settled, under the card";
        EXPECT_EQ(launch.Pressable(), std::vector<std::string>{"TutorialFirstPartCompleted"})
            << "the card covers every other button";

        ASSERT_TRUE(launch.Press(OPERATION(ButtonHandler::TutorialFirstPartCompleted)));
        EXPECT_EQ(ServicesView::tutorialStep(), 2);
        EXPECT_TRUE(HubView().PanelShown("leaderboardPanel"));
        EXPECT_FALSE(HubView().PanelShown("startPanel"));
        EXPECT_EQ(LeaderboardView().replay().selection, 0) << "the first replay board";
        EXPECT_EQ(LeaderboardView().replay().camera, "NormalCamera");
        EXPECT_EQ(launch.Pressable(), std::vector<std::string>{"TutorialSecondPartCompleted"});

        ASSERT_TRUE(launch.Press(OPERATION(ButtonHandler::TutorialSecondPartCompleted)));
        launch.Frames(1);
        const LeaderboardView replay;
        EXPECT_EQ(ServicesView::tutorialStep(), std::nullopt);
        EXPECT_FALSE(HubView().PanelShown("tutorialPanel"));
        EXPECT_FALSE(HubView().PanelShown("leaderboardPanel"));
        EXPECT_TRUE(HubView().PanelShown("leaderboardGameplayPanel"));
        EXPECT_EQ(replay.replay().info, "#1 Hunter");
        EXPECT_EQ(replay.replay().selection, 0);
        EXPECT_EQ(replay.replay().camera, "LeaderboardCamera");
        ASSERT_TRUE(replay.replayMeter());
        EXPECT_EQ(replay.replayMeter()->label, "602m");
        EXPECT_EQ(launch.Pressable(), std::vector<std::string>{"CloseLeaderboardGameplay"});
        EXPECT_EQ(PlayerStanding::EventCount(launch.game.world, Events::leaderboardOpened), 1);
        EXPECT_EQ(launch.game.prefs.GetInt(PrefKeys::isLeaderboardTutorialShown), 1);
    }

    // The counters back where the tutorial was due: a restart still plays on.
    LaunchedGame again(LaunchedGame::OnDisk(dir.path()));
    SetMode(again);
    again.game.prefs.SetInt(PrefKeys::launchCount, 0);
    again.game.prefs.SetInt(PrefKeys::level, 1);
    again.game.prefs.Save();
    const TwoVolleys volleys = PlayTwoVolleys(again, [&] { return again.Idle(); });
    EXPECT_EQ(volleys.afterFirst, std::nullopt);
    EXPECT_EQ(volleys.afterSecond, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeaderboardTutorial,
                         testing::Values(ModeCase{"LevelMode", true},
                                         ModeCase{"EndlessMode", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderboardTutorialOff, NeverShows) {
    LaunchedGame launch(LaunchedGame::InMemory());
    launch.game.remoteConfig.Set("show_leaderboard_tutorial", false);
    const TwoVolleys volleys = PlayTwoVolleys(launch, [&] { return launch.Idle(); });
    EXPECT_EQ(volleys.afterFirst, std::nullopt);
    EXPECT_EQ(volleys.afterSecond, std::nullopt);
}

}  // namespace
