#include "platform/ads/SimulatedAdvertising.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using Viewer = SimulatedAdvertising::Viewer;
using Showing = SimulatedAdvertising::Showing;

// The service with every event and result it delivers written down, in order.
class Advertising : public testing::Test {
protected:
    explicit Advertising(Viewer viewer = Viewer::Script)
        : ads({.bannerLoadSeconds = 2, .ready = true, .viewer = viewer}) {
        ads.SetRewardedResultCallback([this](RewardedResult result) {
            heard.push_back(result == RewardedResult::Finished  ? "finished"
                            : result == RewardedResult::Skipped ? "skipped"
                                                                : "failed");
        });
        for (auto [event, name] : {std::pair{AdvertEvent::Initialized, "initialized"},
                                   std::pair{AdvertEvent::InterstitialShown, "shown"},
                                   std::pair{AdvertEvent::InterstitialDismissed, "dismissed"},
                                   std::pair{AdvertEvent::AdvertLoaded, "loaded"}})
            ads.Subscribe(event, [this, name = std::string(name)] { heard.push_back(name); });
    }

    // Started at real time 0, its Initialized already heard.
    void Start() {
        ads.Initialize("9e0b27a3d");
        ads.Update(0);
        heard.clear();
    }
    std::vector<std::string> HeardAt(double realSeconds) {
        heard.clear();
        ads.Update(realSeconds);
        return heard;
    }

    SimulatedAdvertising ads;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

struct KeyCase {
    const char* name;
    const char* key;
    bool accepted;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class AppKey : public Advertising, public testing::WithParamInterface<KeyCase> {};

// A key from the settings file that the network would not take costs the adverts, not the game:
// one warning, and the service never comes up.
TEST_P(AppKey, OnlyNineLowercaseHexCharactersStartTheService) {
    const KeyCase& c = GetParam();
    const LogCapture log;
    ads.Initialize(c.key);
    EXPECT_EQ(HeardAt(0), c.accepted ? Heard{"initialized"} : Heard{});
    EXPECT_EQ(ads.initialized(), c.accepted);
    EXPECT_EQ(log.Warnings().size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(ads.IsInterstitialReady(), c.accepted);
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.accepted);
    ads.LoadBanner();
    EXPECT_EQ(HeardAt(5), c.accepted ? Heard{"loaded"} : Heard{});
    EXPECT_EQ(ads.RaiseAdvertLoaded(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Keys, AppKey,
                         testing::Values(KeyCase{"TheBuiltInOne", "9e0b27a3d", true},
                                         KeyCase{"AllDigits", "012345678", true},
                                         KeyCase{"Uppercase", "9E0B27A3D", false},
                                         KeyCase{"OneShort", "9e0b27a3", false},
                                         KeyCase{"OneLong", "9e0b27a3d0", false},
                                         KeyCase{"NotHex", "9e0b27a3g", false},
                                         KeyCase{"WithABlank", "9e0b 27a3", false},
                                         KeyCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is heard inside the call that causes it, only when the frame loop hands over.
TEST_F(Advertising, EventsArriveFromTheFrameLoopNeverInsideTheCall) {
    ads.Initialize("9e0b27a3d");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(HeardAt(0), Heard{"initialized"});
    heard.clear();
    ads.ShowInterstitial();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(HeardAt(0.1), Heard{"shown"});
}

// The first banner takes its load time of real time; once one is there, a request is answered at
// the next frame. Shown only once loaded.
TEST_F(Advertising, TheFirstBannerLoadsAfterItsSeconds) {
    Start();
    ads.LoadBanner();
    ads.ShowBanner();
    EXPECT_FALSE(ads.bannerShown()) << "nothing loaded to show";
    EXPECT_EQ(HeardAt(1.99), Heard{});
    EXPECT_EQ(HeardAt(2.0), Heard{"loaded"});
    ads.ShowBanner();
    EXPECT_TRUE(ads.bannerShown());
    ads.LoadBanner();
    EXPECT_EQ(HeardAt(2.01), Heard{"loaded"});
}

// One advert at a time: none is ready while one is on screen.
TEST_F(Advertising, ShowsOneAdvertAtATimeAndOnlyWhenReady) {
    Start();
    ads.SetReady(false);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.showing(), Showing::None);
    EXPECT_EQ(HeardAt(1), Heard{"failed"}) << "a video that cannot play reports failed";

    ads.SetReady(true);
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.showing(), Showing::Rewarded);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowInterstitial();
    EXPECT_EQ(ads.showing(), Showing::Rewarded);
    EXPECT_EQ(HeardAt(2), Heard{});
}

struct AnswerCase {
    RewardedResult result;
    const char* heard;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.heard; }

class RewardedAnswer : public Advertising, public testing::WithParamInterface<AnswerCase> {};

// Each showing reports the one answer it got, once; an answer with nothing to answer changes
// nothing.
TEST_P(RewardedAnswer, IsReportedOnceAtTheNextFrame) {
    Start();
    EXPECT_FALSE(ads.AnswerRewarded(GetParam().result));
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.CloseInterstitial()) << "a rewarded video is not an interstitial";
    EXPECT_EQ(HeardAt(100), Heard{}) << "a rewarded video waits for its answer";
    EXPECT_TRUE(ads.AnswerRewarded(GetParam().result));
    EXPECT_EQ(ads.showing(), Showing::None);
    EXPECT_FALSE(ads.AnswerRewarded(GetParam().result));
    EXPECT_EQ(HeardAt(101), Heard{GetParam().heard});
    EXPECT_EQ(HeardAt(102), Heard{});
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedAnswer,
                         testing::Values(AnswerCase{RewardedResult::Finished, "finished"},
                                         AnswerCase{RewardedResult::Skipped, "skipped"},
                                         AnswerCase{RewardedResult::Failed, "failed"}),
                         [](const auto& info) { return std::string(info.param.heard); });

class Interstitial : public Advertising, public testing::WithParamInterface<Viewer> {
protected:
    Interstitial() : Advertising(GetParam()) {}
};

// Headless nobody closes it, so it closes itself after 2 s of real time; at a window it waits
// for the player, whose close button opens once the countdown is over.
TEST_P(Interstitial, ClosesItselfAfterTwoSecondsOnlyWhenNobodyWatches) {
    const bool script = GetParam() == Viewer::Script;
    Start();
    ads.Update(10);
    ads.ShowInterstitial();
    EXPECT_EQ(HeardAt(10.1), Heard{"shown"});
    EXPECT_DOUBLE_EQ(ads.CountdownLeft(), script ? 1.9 : 4.9);
    EXPECT_EQ(HeardAt(11.99), Heard{});
    EXPECT_EQ(HeardAt(12), script ? Heard{"dismissed"} : Heard{});
    EXPECT_EQ(ads.showing(), script ? Showing::None : Showing::Interstitial);
    if (script) return;
    EXPECT_EQ(HeardAt(600), Heard{});
    EXPECT_TRUE(ads.CloseInterstitial());
    EXPECT_EQ(HeardAt(601), Heard{"dismissed"});
}

INSTANTIATE_TEST_SUITE_P(Viewers, Interstitial, testing::Values(Viewer::Script, Viewer::Player),
                         [](const auto& info) {
                             return std::string(info.param == Viewer::Script ? "Script" : "Player");
                         });

}  // namespace
