#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/Button.h"
#include "progress/SpinPanelController.h"
#include "progress/WheelZones.h"
#include "support/EconomyFixture.h"

namespace {

using Gift = CubeController::GiftBoxStatus;

// The wheel over a fresh endless board whose turn just brought "Level" to 3: the draw's only
// candidate, cube (2, 1), holds a closed gift box, tapped.
class BonusWheel : public EconomyFixture {
protected:
    void SetUp() override {
        UseEndlessMode();
        LoadBoard();
        BuildAndSettle();
        prefs->SetInt("Level", 3);
        Board().GenerateGiftbox();
        ASSERT_EQ(GiftStatus(), Gift::ClosedGiftBox);
        Board().SetClickedCube(Cube(2, 1).gameObject());
        Hub().OpenSpinPanel();
    }

    CubeController::GiftBoxStatus GiftStatus() { return Cube(2, 1).currentGiftStatus; }
    SpinPanelController& Wheel() { return *Hub().spinPanel->GetComponent<SpinPanelController>(); }
    bool Pressable(GameObject* button) {
        return button->activeInHierarchy() && button->GetComponent<Button>()->interactable;
    }
    std::vector<int> LitZones() {
        std::vector<int> lit;
        for (const Transform* zone : Wheel().spinObject->transform().Children())
            if (zone->gameObject().activeSelf()) lit.push_back(zone->GetSiblingIndex());
        return lit;
    }
    void PayForASpin() {
        AdController::rewardType = "Spin_RW";
        Hub().GiveReward(true);
    }
};

TEST_F(BonusWheel, OpensAtRestWithGameTimeFrozenAndItsDeclineHiddenForTwoRealSeconds) {
    EXPECT_EQ(world->time.timeScale, 0.f);
    EXPECT_FALSE(Hub().startPanel->activeSelf());
    EXPECT_TRUE(Hub().spinPanel->activeSelf());
    EXPECT_EQ(LitZones(), std::vector<int>{0});
    EXPECT_EQ(Wheel().WheelAngle(), 0.f);
    EXPECT_TRUE(Pressable(Wheel().claimButton));
    EXPECT_FALSE(Wheel().noThanksButton->activeSelf());

    Step(FramesFor(2.0) - 1);
    EXPECT_FALSE(Wheel().noThanksButton->activeSelf());
    Step();
    EXPECT_TRUE(Pressable(Wheel().noThanksButton));
}

// Sending the app away does not pause a game whose time the wheel has already stopped.
TEST_F(BonusWheel, TheAppGoingToTheBackgroundDoesNotOpenThePausePanel) {
    world->SendApplicationPause(true);
    EXPECT_FALSE(Hub().pausePanel->activeSelf());
    EXPECT_TRUE(Hub().spinPanel->activeSelf());
}

// Four and a half real seconds while time stands still, two and a half to three and a half
// turns, the zone under the pointer lit all along, and, once the stopped zone has blinked, the
// result of the zone it stops in.
TEST_F(BonusWheel, ASpinTurnsTheLongWayOnRealTimeAndGivesTheZoneItStopsIn) {
    PayForASpin();
    EXPECT_FALSE(Pressable(Wheel().claimButton));
    EXPECT_FALSE(Wheel().noThanksButton->GetComponent<Button>()->interactable);

    float turned = 0.f;
    float last = Wheel().WheelAngle();
    bool litUnderThePointer = true;
    int frames = 0;
    for (; Wheel().IsSpinning() && frames < FramesFor(10.0); ++frames) {
        Step();
        if (!Wheel().IsSpinning()) break;
        const float angle = Wheel().WheelAngle();
        turned += std::fmod(angle - last + 360.f, 360.f);  // it only ever turns forward
        last = angle;
        const std::vector<int> expected{WheelZones::ZoneOf(angle).value_or(-1)};
        litUnderThePointer = litUnderThePointer && LitZones() == expected;
        EXPECT_EQ(world->time.timeScale, 0.f);
    }
    const float stoppedAt = Wheel().WheelAngle();
    turned += std::fmod(stoppedAt - last + 360.f, 360.f);

    EXPECT_EQ(frames + 1, FramesFor(SpinPanelController::spinSeconds));
    EXPECT_TRUE(litUnderThePointer);
    EXPECT_GE(turned, 899.f);
    EXPECT_LE(turned, 1261.f);
    // The stopped wheel shows where it stopped, blinking, before the card takes its place.
    EXPECT_TRUE(Hub().spinPanel->activeSelf());
    EXPECT_FALSE(Hub().spinRewardPanel->activeSelf());
    StepSeconds(SpinPanelController::winFlashSeconds + 0.1);
    EXPECT_FALSE(Hub().spinPanel->activeSelf());
    EXPECT_TRUE(Hub().spinRewardPanel->activeSelf());
    EXPECT_STREQ(Hub().SpinResultText()->text.c_str(), WheelZones::ResultOf(stoppedAt));
    EXPECT_EQ(GiftStatus(), Gift::ClosedGiftBox) << "opened only by the claim";
}

TEST_F(BonusWheel, ClaimingTheResultOpensTheGiftBoxWithItAndTimeRunsAgain) {
    PayForASpin();
    StepSeconds(6.0);
    const std::string result = Hub().SpinResultText()->text;

    Hub().ClaimSpinResult();

    EXPECT_EQ(GiftStatus(), Gift::OpenedGiftBox);
    EXPECT_EQ(Cube(2, 1).leftGiftboxText->GetComponent<TextMesh>()->text, result);
    EXPECT_EQ(Cube(2, 1).rightGiftboxText->GetComponent<TextMesh>()->text, result);
    EXPECT_FALSE(Cube(2, 1).giftBox->activeSelf());
    EXPECT_EQ(Board().lastClickedCube.Get(), nullptr);
    EXPECT_EQ(world->time.timeScale, 1.f);
    EXPECT_FALSE(Hub().spinRewardPanel->activeSelf());
    EXPECT_TRUE(Hub().startPanel->activeSelf());
}

TEST_F(BonusWheel, DecliningLeavesTheGiftBoxClosedUntilTheNextTurn) {
    StepSeconds(2.0);
    Hub().CloseSpinPanel();

    EXPECT_EQ(GiftStatus(), Gift::ClosedGiftBox);
    EXPECT_EQ(world->time.timeScale, 1.f);
    EXPECT_FALSE(Hub().spinPanel->activeSelf());
    EXPECT_TRUE(Hub().startPanel->activeSelf());
}

// The spin waits for a watched advert; the wheel stays open with its buttons.
TEST_F(BonusWheel, AnAdvertNotWatchedToTheEndLeavesTheWheelAsItWas) {
    AdController::rewardType = "Spin_RW";
    Hub().GiveReward(false);
    StepSeconds(2.0);

    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_TRUE(Pressable(Wheel().claimButton));
    EXPECT_TRUE(Pressable(Wheel().noThanksButton));
    EXPECT_EQ(world->time.timeScale, 0.f);
}

// The wheel opened again starts from rest, with zone 0 lit and the decline hidden again.
TEST_F(BonusWheel, OpenedAgainItIsBackAtRest) {
    PayForASpin();
    StepSeconds(6.0);
    Hub().ClaimSpinResult();
    Hub().OpenSpinPanel();

    EXPECT_EQ(Wheel().WheelAngle(), 0.f);
    EXPECT_EQ(LitZones(), std::vector<int>{0});
    EXPECT_TRUE(Pressable(Wheel().claimButton));
    EXPECT_FALSE(Wheel().noThanksButton->activeSelf());
}

}  // namespace
