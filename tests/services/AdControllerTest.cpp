#include "services/AdController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ads/AdvertScreen.h"
#include "platform/ads/SimulatedAdvertising.h"
#include "platform/ui/Image.h"
#include "services/LevelController.h"
#include "support/EconomyFixture.h"

namespace {

using Showing = SimulatedAdvertising::Showing;

// The level scene of the build with the simulated advertising service wired in as the app wires
// it: a headless one, which nobody watches.
class AdvertPolicy : public EconomyFixture {
protected:
    AdvertPolicy() {
        beforeLoad = [this](World& world) {
            world.services.ads = &ads;
            world.services.adAppKey = "9e0b27a3d";
            AdvertScreen::Attach(world, ads);
        };
    }
    ~AdvertPolicy() override { world.reset(); }

    // Level 5, and the ball count upgrade's free level waiting for an advert.
    void LoadAtLevelFive() {
        LoadBoard();
        BuildAndSettle();
        prefs->SetInt("Level", 5);
        prefs->SetBool("BallCountRWUpgrade", false);
    }
    // What the upgrade button's claim does.
    static void ClaimBallCountLevel(int level) {
        AdController::rewardType = "Ball_Count_Button_RW";
        AdController::ShowRewarded(level);
    }
    int BallCountLevel() { return prefs->GetInt("BallCountLevel"); }
    GameObject& NoAdsImage() { return *Hub().noAdsAvailableObject; }
    float NoAdsAlpha() { return NoAdsImage().GetComponent<Image>()->color.a; }

    SimulatedAdvertising ads{{.bannerLoadSeconds = 2, .ready = true}};
};

struct ResultCase {
    const char* name;
    RewardedResult result;
    bool granted;
    bool completedReported;
};

void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class RewardedResults : public AdvertPolicy, public testing::WithParamInterface<ResultCase> {};

// The request reports the level before the one played, before anyone knows whether a video is
// there; only a finished video reports its completion, with the level played. A failed video
// still pays, a skipped one does not; either way the next interstitial is a full wait away.
TEST_P(RewardedResults, PayAsTheResultSaysAndPutTheNextInterstitialAFullWaitAway) {
    const ResultCase& c = GetParam();
    LoadAtLevelFive();
    ClaimBallCountLevel(5);
    const auto impressions = Events("rw_ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0]["level"], 4);
    EXPECT_EQ(ads.showing(), Showing::Rewarded);
    StepSeconds(3.5);
    ASSERT_LT(AdController::remainingInterstitialTime, RemoteVariables::interstitialWaitTime - 4);

    ASSERT_TRUE(ads.AnswerRewarded(c.result));
    Step();
    EXPECT_EQ(BallCountLevel(), c.granted ? 2 : 1);
    EXPECT_EQ(Events("RW_Ball_Count_Increment").size(), c.granted ? 1u : 0u);
    const auto completed = Events("rw_ad_completed");
    ASSERT_EQ(completed.size(), c.completedReported ? 1u : 0u);
    if (c.completedReported) {
        EXPECT_EQ(completed[0]["level"], 5);
    }
    EXPECT_EQ(AdController::remainingInterstitialTime, RemoteVariables::interstitialWaitTime);
}

INSTANTIATE_TEST_SUITE_P(
    Results, RewardedResults,
    testing::Values(ResultCase{"Finished", RewardedResult::Finished, true, true},
                    ResultCase{"Failed", RewardedResult::Failed, true, false},
                    ResultCase{"Skipped", RewardedResult::Skipped, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No video: the no-advert image shows nearly opaque and fades out over a second, and nothing is
// paid. A second request in the middle starts the fade over.
TEST_F(AdvertPolicy, NoVideoFadesTheNoAdvertImageAndPaysNothing) {
    LoadAtLevelFive();
    ads.SetReady(false);
    ClaimBallCountLevel(5);
    EXPECT_EQ(Events("rw_ad_impression").size(), 1u) << "sent before availability is known";
    EXPECT_TRUE(NoAdsImage().activeSelf());
    EXPECT_FLOAT_EQ(NoAdsAlpha(), 240.f / 255.f);
    StepSeconds(0.5);
    EXPECT_NEAR(NoAdsAlpha(), 0.5f * 240.f / 255.f, 0.02f);

    ClaimBallCountLevel(5);
    EXPECT_FLOAT_EQ(NoAdsAlpha(), 240.f / 255.f);
    StepSeconds(0.75);
    EXPECT_TRUE(NoAdsImage().activeSelf()) << "the first fade would be over";
    StepSeconds(0.3);
    EXPECT_FALSE(NoAdsImage().activeSelf());

    EXPECT_EQ(ads.showing(), Showing::None);
    EXPECT_EQ(BallCountLevel(), 1);
    EXPECT_TRUE(Events("RW_Ball_Count_Increment").empty());
    EXPECT_EQ(AdController::rewardType, "Ball_Count_Button_RW") << "the claim stays pending";
}

// Headless nobody closes an interstitial: it goes after 2 s of real time, during which game
// time stands still. Its end resumes the game from the pause panel and is reported.
TEST_F(AdvertPolicy, AnInterstitialStopsGameTimeUntilItClosesItselfTwoSecondsLater) {
    remote.Set("interstitial_wait_time", 3);
    LoadBoard();
    StepSeconds(3.0);
    ASSERT_EQ(ads.showing(), Showing::Interstitial);
    const auto impressions = Events("int_ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0]["level"], 1);
    Step();
    EXPECT_EQ(world->time.timeScale, 0.f);
    Hub().gamePlayPanel->SetActive(true);
    Hub().PauseGame();
    const float stoppedAt = world->time.time();

    StepSeconds(1.9);
    EXPECT_EQ(world->time.time(), stoppedAt);
    EXPECT_EQ(ads.showing(), Showing::Interstitial);
    EXPECT_EQ(AdController::remainingInterstitialTime, 3) << "the count stands still too";
    StepSeconds(0.1);
    EXPECT_EQ(ads.showing(), Showing::None);
    Step();
    EXPECT_EQ(world->time.timeScale, 1.f);
    EXPECT_FALSE(Hub().pausePanel->activeSelf());
    EXPECT_TRUE(Hub().gamePlayPanel->activeSelf());
    const auto completed = Events("int_ad_completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["level"], 1);
}

struct NoAdsCase {
    const char* name;
    bool noAdsActivated;
};

void PrintTo(const NoAdsCase& c, std::ostream* out) { *out << c.name; }

class RemovedAdverts : public AdvertPolicy, public testing::WithParamInterface<NoAdsCase> {};

// Removed adverts mean no banner and no interstitial, and a call for one changes nothing, not
// even the count; the rewarded ones still pay.
TEST_P(RemovedAdverts, TakeTheBannerAndTheInterstitialsButLeaveTheRewardedVideos) {
    const bool removed = GetParam().noAdsActivated;
    prefs->SetBool("NoAdsActivated", removed);
    remote.Set("interstitial_wait_time", 1);
    LoadBoard();
    StepSeconds(1.9);
    EXPECT_FALSE(ads.bannerShown()) << "the first banner is still loading";
    StepSeconds(1.5);
    EXPECT_EQ(ads.bannerShown(), !removed);
    EXPECT_EQ(Events("int_ad_impression").size(), removed ? 0u : 1u);
    EXPECT_TRUE(AdController::interstatialTimerStarted);
    if (removed) {
        AdController::remainingInterstitialTime = 7;
        AdController::ShowInterstitial();
        EXPECT_EQ(AdController::remainingInterstitialTime, 7);
        EXPECT_EQ(ads.showing(), Showing::None);
    }

    while (ads.showing() != Showing::None) Step();
    prefs->SetBool("BallCountRWUpgrade", false);
    ClaimBallCountLevel(1);
    ASSERT_EQ(ads.showing(), Showing::Rewarded);
    ads.AnswerRewarded(RewardedResult::Finished);
    Step();
    EXPECT_EQ(BallCountLevel(), 2);
    EXPECT_EQ(Events("rw_ad_completed").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NoAdsActivated, RemovedAdverts,
                         testing::Values(NoAdsCase{"AdvertsOn", false},
                                         NoAdsCase{"AdvertsRemoved", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in for the advertising service where the tests count the interstitial timer's due
// points: each due point asks once whether an interstitial is ready. Its interstitials never
// arrive, so game time never stops.
class CountingAdvertising : public AdvertisingService {
public:
    bool ready = true;
    mutable int readinessAsked = 0;
    int interstitialsShown = 0;

    void Initialize(std::string_view) override {}
    void SetRewardedResultCallback(RewardedResultCallback) override {}
    void Subscribe(AdvertEvent, EventHandler) override {}
    void LoadBanner() override {}
    void ShowBanner() override {}
    bool IsInterstitialReady() const override {
        ++readinessAsked;
        return ready;
    }
    void ShowInterstitial() override { ++interstitialsShown; }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo() override {}
};

class TimedAdverts : public EconomyFixture {
protected:
    TimedAdverts() {
        beforeLoad = [this](World& world) { world.services.ads = &ads; };
    }
    ~TimedAdverts() override { world.reset(); }

    CountingAdvertising ads;
};

struct TimerCase {
    const char* name;
    int waitTime;
    int startLevel;
    int level;  // while the timer runs
    bool ready;
    double seconds;  // of game time after the timer started
    int dueCount;
    int shownCount;
    int remaining;
};

void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.name; }

class InterstitialTimer : public TimedAdverts, public testing::WithParamInterface<TimerCase> {};

// The count starts at the wait and goes down a second of game time at a time; at 0 or below an
// interstitial is due. Each due point shows one if it is ready and the level is high enough, and
// in every case puts the next one a full wait away. A wait of 0 makes every second due.
TEST_P(InterstitialTimer, IsDueEveryWaitAndShowsOnlyWhatIsReadyAtTheLevel) {
    const TimerCase& c = GetParam();
    remote.Set("interstitial_wait_time", c.waitTime);
    remote.Set("interstitial_start_level", c.startLevel);
    LoadBoard();
    if (!AdController::interstatialTimerStarted) AdController::instance->StartInterstitialTimer();
    prefs->SetInt("Level", c.level);
    ads.ready = c.ready;
    StepSeconds(c.seconds);

    EXPECT_EQ(ads.readinessAsked, c.dueCount);
    EXPECT_EQ(ads.interstitialsShown, c.shownCount);
    EXPECT_EQ(static_cast<int>(Events("int_ad_impression").size()), c.shownCount);
    EXPECT_EQ(AdController::remainingInterstitialTime, c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    DuePoints, InterstitialTimer,
    testing::Values(TimerCase{"EveryWait", 5, 1, 1, true, 12.5, 2, 2, 3},
                    TimerCase{"NotReadyIsSkipped", 5, 1, 1, false, 12.5, 2, 0, 3},
                    // The timer started at the start level; the level went down since.
                    TimerCase{"BelowTheStartLevel", 5, 2, 1, true, 12.5, 2, 0, 3},
                    TimerCase{"ZeroWaitEverySecond", 0, 1, 1, true, 3.5, 4, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// From the start level on, the hub's start begins the timer, once a run: the next level's hub
// finds it running.
TEST_F(TimedAdverts, TheHubStartsTheTimerFromTheStartLevelOncePerRun) {
    remote.Set("interstitial_wait_time", 5);
    remote.Set("interstitial_start_level", 2);
    LoadBoard();
    StepSeconds(6);
    EXPECT_FALSE(AdController::interstatialTimerStarted) << "level 1 is below the start level";
    EXPECT_EQ(ads.readinessAsked, 0);

    prefs->SetInt("Level", 2);
    world->scenes.LoadScene("Level 2");
    Step(2);  // loaded at the end of the first, started in the second
    EXPECT_TRUE(AdController::interstatialTimerStarted);
    world->scenes.LoadScene("Level 3");
    StepSeconds(12.5);
    EXPECT_EQ(ads.readinessAsked, 2) << "one timer, not one per hub";
}

struct LoadingCase {
    const char* name;
    bool hasController;
    const char* sceneAfter;
};

void PrintTo(const LoadingCase& c, std::ostream* out) { *out << c.name; }

class LoadingScene : public testing::TestWithParam<LoadingCase> {
protected:
    ~LoadingScene() override {
        world.reset();
        RemoteVariables::ResetValues();
    }

    ScratchStore store;
    TempDir logFolder;
    AnalyticsLog analytics{logFolder.path() / "analytics.jsonl", [] { return 0.0; }};
    SimulatedAdvertising ads{{}};
    std::unique_ptr<World> world = std::make_unique<World>();
};

// An advert that loads while the loading scene waits ends the wait at once, where the loading
// scene carries its controller; without one there is no wait to end.
TEST_P(LoadingScene, AnAdvertLoadedThereEndsItsWait) {
    const bool hasController = GetParam().hasController;
    world->services.prefs = store.get();
    world->services.analytics = &analytics;
    world->services.ads = &ads;
    world->services.adAppKey = "9e0b27a3d";
    AdvertScreen::Attach(*world, ads);
    world->scenes.AddToBuild("Controller Level", [hasController](World& scene) {
        scene.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
        scene.CreateObject("AdController").AddComponent<AdController>()._appKey =
            scene.services.adAppKey;
        if (!hasController) return;
        GameObject& loading = scene.CreateObject("LevelController");
        loading.tag = LevelController::tag;
        loading.AddComponent<LevelController>();
    });
    world->scenes.AddToBuild("Sandbox", [](World&) {});
    world->scenes.AddToBuild("Level 1", [](World&) {});
    ASSERT_TRUE(world->LoadSceneNow("Controller Level"));
    world->Step(1.0 / 60);

    ASSERT_TRUE(ads.RaiseAdvertLoaded());
    world->Step(1.0 / 60);
    EXPECT_EQ(world->scenes.activeScene().name, GetParam().sceneAfter);
    EXPECT_TRUE(ads.bannerShown());
}

INSTANTIATE_TEST_SUITE_P(Loading, LoadingScene,
                         testing::Values(LoadingCase{"WithItsController", true, "Level 1"},
                                         LoadingCase{"WithoutAController", false,
                                                     "Controller Level"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
