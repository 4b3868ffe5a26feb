#include "platform/ads/AdvertScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/ads/SimulatedAdvertising.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr double frame = 1.0 / 60.0;
const glm::vec2 screenSize{540.f, 960.f};

// A 540 × 960 screen with a game canvas whose button sits at the very bottom, where a banner
// goes, and the advertising service's screen over it.
class AdvertScreenTaps : public testing::Test {
protected:
    explicit AdvertScreenTaps(
        SimulatedAdvertising::Viewer viewer = SimulatedAdvertising::Viewer::Player)
        : ads({.bannerLoadSeconds = 0, .ready = true, .viewer = viewer}) {
        AdvertScreen::Attach(world, ads);
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& play = world.CreateObject("PlayButton", &canvas.transform());
        auto& rect = play.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.f};
        rect.sizeDelta = {400.f, 400.f};  // from the bottom edge up, its middle 200 up
        play.AddComponent<Image>().sprite = "Button";
        auto& button = play.AddComponent<Button>();
        button.boundOperation = "StartGame";
        ads.SetRewardedResultCallback([this](RewardedResult result) { results.push_back(result); });
        ads.Initialize("9e0b27a3d");
        world.inputPhase = [this] { input.BeginFrame(); };
        Step();
    }
    ~AdvertScreenTaps() override { world.inputPhase = nullptr; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(frame);
    }
    std::vector<std::string> Pressable() const {
        std::vector<std::string> names;
        for (const auto& [button, centre] : EventSystem::PressableButtons(world, input.screen()))
            names.push_back(button->boundOperation);
        return names;
    }
    bool Press(const std::string& operation) {
        const auto buttons = EventSystem::ButtonsFor(world, input.screen(), operation);
        return !buttons.empty() && input.Click(*buttons.front());
    }

    SimulatedAdvertising ads;  // outlives the world
    World world;
    Input input{world, ScreenMetrics::Full(screenSize)};
    std::vector<RewardedResult> results;
};

using Names = std::vector<std::string>;

// The banner covers the very bottom and takes the taps there, but no more: a button whose middle
// stands above it is still pressed.
TEST_F(AdvertScreenTaps, TheBannerTakesOnlyTheStripAtTheBottom) {
    ads.LoadBanner();
    Step();
    ads.ShowBanner();
    Step();
    EXPECT_EQ(Pressable(), Names{"StartGame"});
    EXPECT_EQ(input.eventSystem().ElementAt({270.f, 959.f}, input.screen())->name, "Banner");
    EXPECT_EQ(input.eventSystem().ElementAt({270.f, 900.f}, input.screen())->name, "PlayButton");
}

// Nothing of the game can be pressed while an advert shows; its finish button opens once the
// video has played its countdown, skip at once.
TEST_F(AdvertScreenTaps, ARewardedVideoTakesEveryTapAndFinishesAfterItsCountdown) {
    ads.ShowRewardedVideo();
    Step();
    EXPECT_EQ(Pressable(), Names{"SkipAdvert"});
    Step(static_cast<int>(SimulatedAdvertising::playerCountdownSeconds * 60));
    EXPECT_EQ(Pressable(), (Names{"FinishAdvert", "SkipAdvert"}));
    EXPECT_TRUE(Press("FinishAdvert"));
    EXPECT_EQ(Pressable(), Names{"StartGame"}) << "gone at once";
    Step();
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Finished});
}

TEST_F(AdvertScreenTaps, AnInterstitialClosesWithItsCornerButtonOnceItsCountdownIsOver) {
    ads.ShowInterstitial();
    Step();
    EXPECT_EQ(Pressable(), Names{});
    Step(static_cast<int>(SimulatedAdvertising::playerCountdownSeconds * 60));
    EXPECT_EQ(Pressable(), Names{"CloseAdvert"});
    EXPECT_TRUE(Press("CloseAdvert"));
    EXPECT_EQ(ads.showing(), SimulatedAdvertising::Showing::None);
    EXPECT_EQ(Pressable(), Names{"StartGame"});
}

}  // namespace
