#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/OfferTable.h"
#include "progress/PopupController.h"
#include "services/AdController.h"
#include "support/ShootingFixture.h"

namespace {

class OfferPopup : public ShootingFixture {
protected:
    OfferPopup() {
        AdController::rewardType.clear();
        AdController::rewardAmount = 0;
    }
    ~OfferPopup() override { AdController::rewardType.clear(); }

    void SetUp() override { LoadOpenLevelBoard(); }

    PopupController& Popup() { return *Hub().popupPanel->GetComponent<PopupController>(); }
    std::string Label() { return Popup().textBox->GetComponent<Text>()->text; }
    // The views shown, by the codes of their kinds.
    std::vector<int> ViewsShown() {
        std::vector<int> shown;
        for (int code = 0; code < offerKindCount; ++code)
            if (Hub()
                    .popupPanel->transform()
                    .Find(std::string("Card/") + offerTable[code].viewName)
                    ->gameObject()
                    .activeSelf())
                shown.push_back(code);
        return shown;
    }
    GameObject& SideButton() {
        return Hub().startPanel->transform().Find("SideOfferButton")->gameObject();
    }
    std::vector<int> SideIconsShown() {
        std::vector<int> shown;
        for (const Transform* icon : SideButton().transform().Children())
            if (icon->gameObject().activeSelf()) shown.push_back(icon->GetSiblingIndex());
        return shown;
    }
    // Pressable and catching touches; inactive, it lets them through.
    bool SideButtonActive() {
        const auto* button = SideButton().GetComponent<Button>();
        const bool catches = button->enabled() && SideButton().GetComponent<Image>()->raycastTarget;
        EXPECT_EQ(button->interactable, catches);
        return button->interactable && catches;
    }
    // The pulse moves the button's scale from one frame to the next.
    bool SideButtonPulses() {
        const glm::vec3 before = SideButton().transform().localScale;
        Step(5);
        return SideButton().transform().localScale != before;
    }
    void StoreOffer(int code, int amount) {
        prefs->SetInt("LastOfferedPopupCode", code);
        prefs->SetInt("LastOfferedPopupPower", amount);
    }
};

struct LabelCase {
    int code;
    int amount;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.label; }

class OfferLabel : public OfferPopup, public testing::WithParamInterface<LabelCase> {};

TEST_P(OfferLabel, ShowsTheAmountAndTheKindOnTheKindsView) {
    const LabelCase& c = GetParam();
    StoreOffer(c.code, c.amount);
    Hub().ShowLastPopupOffer();

    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(ViewsShown(), std::vector<int>{c.code});
    EXPECT_TRUE(Hub().popupPanel->activeSelf());
    EXPECT_FALSE(Hub().startPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfferLabel,
                         testing::Values(LabelCase{0, 1, "+1 Ball"}, LabelCase{1, 1, "+1 Income"},
                                         LabelCase{2, 2, "+2 Damage"}),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             std::erase_if(name, [](char ch) { return !std::isalnum(ch); });
                             return name;
                         });

// A stored code is outside input: one that names no kind shows no view and no new label.
TEST_F(OfferPopup, AStoredCodeOfNoKindShowsNoViewAndKeepsTheLabel) {
    StoreOffer(5, 2);
    Hub().ShowLastPopupOffer();
    EXPECT_TRUE(ViewsShown().empty());
    EXPECT_EQ(Label(), "");
}

// Over many fresh offers every kind comes with both amounts, each on its own view alone.
TEST_F(OfferPopup, AFreshOfferDrawsAKindAndAnAmountAndShowsOnlyItsView) {
    std::set<std::pair<int, int>> drawn;
    for (int offer = 0; offer < 60; ++offer) {
        Hub().GenerateNewPopupOffer();
        const int code = Popup().panelCode;
        const int amount = Popup().extraAmount;
        drawn.insert({code, amount});
        ASSERT_EQ(ViewsShown(), std::vector<int>{code});
        ASSERT_EQ(Label(), fmt::format("+{}{}", amount, offerTable[code].suffix));
        Hub().ClosePopupPanel();
    }
    EXPECT_EQ(drawn,
              (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

// Game time: a paused game keeps the decline hidden.
TEST_F(OfferPopup, TheDeclineButtonShowsOnlyAfterNoThanksDelaySecondsOfGameTime) {
    Hub().GenerateNewPopupOffer();
    world->time.timeScale = 0.f;
    StepSeconds(5.0);
    EXPECT_FALSE(Popup().noThanksButton->activeSelf());
    world->time.timeScale = 1.f;

    Step(FramesFor(2.5) - 1);
    EXPECT_FALSE(Popup().noThanksButton->activeSelf());
    Step();
    EXPECT_TRUE(Popup().noThanksButton->activeSelf());
}

TEST_F(OfferPopup, ADeclinedOfferWaitsOnTheSideButton) {
    EXPECT_FALSE(SideButtonActive()) << "nothing declined yet";
    EXPECT_TRUE(SideIconsShown().empty());
    StoreOffer(1, 1);
    Hub().ShowLastPopupOffer();
    StepSeconds(2.5);

    Popup().RejectPopupDeal();

    EXPECT_EQ(scratch.Reopen()->GetInt("LastOfferedPopupCode"), 1) << "saved";
    EXPECT_EQ(scratch.Reopen()->GetInt("LastOfferedPopupPower"), 1);
    EXPECT_FALSE(Hub().popupPanel->activeSelf());
    EXPECT_TRUE(Hub().startPanel->activeSelf());
    EXPECT_EQ(SideIconsShown(), std::vector<int>{1});
    EXPECT_TRUE(SideButtonActive());
    EXPECT_TRUE(SideButtonPulses());

    SideButton().GetComponent<Button>()->onClick();
    EXPECT_TRUE(Hub().popupPanel->activeSelf());
    EXPECT_EQ(Label(), "+1 Income");
    EXPECT_EQ(ViewsShown(), std::vector<int>{1});
}

// The stored offer is gone with the claim, not with the grant: the side button goes dark even if
// the advert never pays, and the popup waits for a grant that closes it.
TEST_F(OfferPopup, ClaimingClearsTheStoredOfferAtOnce) {
    StoreOffer(1, 1);
    Hub().ShowLastPopupOffer();

    Popup().ClaimPopupOffer();
    EXPECT_EQ(prefs->GetInt("LastOfferedPopupCode"), -1);
    EXPECT_EQ(prefs->GetInt("LastOfferedPopupPower"), 0);
    EXPECT_EQ(AdController::rewardType, "Extra_Income_RW");
    EXPECT_EQ(AdController::rewardAmount, 1);
    Hub().GiveReward(false);
    EXPECT_TRUE(Hub().popupPanel->activeSelf()) << "open until a grant closes it";

    Hub().ClosePopupPanel();
    EXPECT_TRUE(SideIconsShown().empty());
    EXPECT_FALSE(SideButtonActive());
    EXPECT_FALSE(SideButtonPulses());
    EXPECT_EQ(SideButton().transform().localScale, glm::vec3(1.f));
}

// Two bonus damage for one turn: the one ball that reaches the bottom row's left end in each
// volley hits it for three, then for one again.
TEST_F(OfferPopup, AClaimedBonusLastsOneTurn) {
    constexpr int bottomLeft = 21;
    std::vector<int> powers(28, 0);
    powers[bottomLeft] = 100;
    prefs->SetIntArray("CubeCurrentPowersLevelVersion", powers);
    prefs->SetIntArray("CubeStartPowersLevelVersion", std::vector<int>(28, 100));
    prefs->Save();
    Reload();
    BuildAndSettle();
    StoreOffer(2, 2);
    Hub().ShowLastPopupOffer();
    Popup().ClaimPopupOffer();
    Hub().GiveReward(true);
    ASSERT_EQ(Pref("ExtraDamage"), 2);
    ASSERT_FALSE(Hub().popupPanel->activeSelf());

    ASSERT_TRUE(PlayTurn().ended);
    EXPECT_EQ(Cube(6, 0).cubePower, 97);
    EXPECT_EQ(Pref("ExtraDamage"), 0);
    StepSeconds(1.0);
    ASSERT_TRUE(PlayTurn().ended);
    EXPECT_EQ(Cube(6, 0).cubePower, 96);
}

// Which counter, read when: the offer follows the turn that raised the counter to a multiple of
// popup_frequency, after pop_up_delay, over the start panel.
struct ScheduleCase {
    const char* name;
    bool endless;
    int frequency;
    int counterBefore;  // "Level" in the endless modes, "LaunchCount" in level mode
    bool opens;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.name; }

class OfferSchedule : public OfferPopup, public testing::WithParamInterface<ScheduleCase> {
protected:
    void SetUp() override {}
};

TEST_P(OfferSchedule, OpensAfterTheVolleysPopupFrequencyGives) {
    const ScheduleCase& c = GetParam();
    remote.Set("popup_frequency", c.frequency);
    if (c.endless) {
        LoadSavedEndlessBoard(std::vector<int>(28, 0));
        prefs->SetInt("Level", c.counterBefore);
    } else {
        LoadOpenLevelBoard();
        prefs->SetInt("LaunchCount", c.counterBefore);
    }

    ASSERT_TRUE(PlayTurn().ended);
    StepSeconds(1.0);

    EXPECT_EQ(Hub().popupPanel->activeSelf(), c.opens);
    EXPECT_EQ(Hub().startPanel->activeSelf(), !c.opens);
    if (c.opens) {
        EXPECT_FALSE(Popup().noThanksButton->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Counters, OfferSchedule,
                         testing::Values(ScheduleCase{"LevelSeven", true, 7, 6, true},
                                         ScheduleCase{"LevelEight", true, 7, 7, false},
                                         ScheduleCase{"FrequencyZero", true, 0, 6, false},
                                         ScheduleCase{"LaunchCountFourteen", false, 7, 13, true},
                                         ScheduleCase{"LaunchCountSix", false, 7, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
