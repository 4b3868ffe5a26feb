/*
 * Checks the upgrade prices, the three states of an upgrade button, a purchase followed by its
 * free level, and the buttons' pulse. The price tests call the two price functions directly, while
 * the others run on a settled board. There the coin balance and the free flag are set first and
 * SetScreen then brings the buttons up to date. Presses go through the button's onClick, and
 * GiveReward ends the advert that a free level waits for.
 */
#include <climits>
#include <ostream>
#include <string>

#include "services/AdController.h"
#include "support/CaseName.h"
#include "support/EconomyFixture.h"

using State = UpgradePanelController::ButtonState;

// The price is base to the power of level, times startPrice: 3, 1 and 500 give 3 * 500 = 1500.
struct PriceCase {
    int base, level, startPrice;
    int shown;
};

// Built from the three inputs only, so two cases with equal inputs would clash as test names even
// if their shown prices differed.
static std::string NameOf(const PriceCase& c) {
    return "Base" + NumberName(c.base) + "Level" + NumberName(c.level) + "StartPrice" +
           NumberName(c.startPrice);
}
static void PrintTo(const PriceCase& c, std::ostream* out) { *out << NameOf(c); }

class UpgradePrices : public testing::TestWithParam<PriceCase> {};

// The float product is what the game shows; past the int range it holds at the int limit.
TEST_P(UpgradePrices, AreTheSinglePrecisionProductOfPowerAndStartPrice) {
    const PriceCase c = GetParam();
    EXPECT_EQ(UpgradePriceAsInt(UpgradePrice(c.base, c.level, c.startPrice)), c.shown);
}

// 3^13 * 500 is 797161500, but floats of that size lie 64 apart and the nearest is 797161472. One
// level more gives 2391484500, past INT_MAX, so the limit is shown; 2^26 * 50 and 2^25 * 100 both
// give 3355443200 and end there too.
INSTANTIATE_TEST_SUITE_P(Upgrades, UpgradePrices,
                         testing::Values(PriceCase{3, 1, 500, 1500}, PriceCase{2, 1, 50, 100},
                                         PriceCase{2, 1, 100, 200}, PriceCase{2, 1, 70, 140},
                                         PriceCase{3, 13, 500, 797161472},
                                         PriceCase{3, 14, 500, INT_MAX},
                                         PriceCase{2, 26, 50, INT_MAX},
                                         PriceCase{2, 25, 100, INT_MAX}),
                         [](const auto& info) { return NameOf(info.param); });

class UpgradePanel : public EconomyFixture {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
    }
    // The coins go in before SetScreen, which derives the button states from the balance.
    void Refresh(int coins) {
        SetCoins(coins);
        Upgrades().SetScreen();
    }
    Button& BallCountButton() { return *Upgrades().BallCountUpgradeButton->GetComponent<Button>(); }
};

struct StateCase {
    int coins;
    bool freeLevelUsed;
    // Coin when the balance covers the price, otherwise Free while the free level is left,
    // otherwise Spent.
    State state;
    const char* priceText;
};

static std::string NameOf(const StateCase& c) {
    return "Coins" + NumberName(c.coins) + (c.freeLevelUsed ? "FreeLevelUsed" : "FreeLevelLeft");
}
static void PrintTo(const StateCase& c, std::ostream* out) { *out << NameOf(c); }

class UpgradeButtonStates : public UpgradePanel, public testing::WithParamInterface<StateCase> {};

TEST_P(UpgradeButtonStates, FollowTheBalanceAndTheFreeFlag) {
    const StateCase c = GetParam();
    prefs->SetBool("BallCountRWUpgrade", c.freeLevelUsed);
    Refresh(c.coins);
    UpgradePanelController& panel = Upgrades();
    // Child 0 of the button is the price text, child 1 the level text and child 2 an image tinted
    // along with the price.
    GameObject* button = panel.BallCountUpgradeButton;

    EXPECT_EQ(panel.BallCountState(), c.state);
    EXPECT_EQ(TextOf(button, 0), c.priceText);
    EXPECT_EQ(TextOf(button, 1), "LEVEL 1");
    EXPECT_EQ(BallCountButton().interactable, c.state != State::Spent);
    EXPECT_EQ(panel.BallCountRWIcon->activeSelf(), c.state == State::Free);
    // The money icon stays on a Spent button, which still shows its price; only Free swaps it for
    // the advert icon.
    EXPECT_EQ(panel.BallCountMoneyIcon->activeSelf(), c.state != State::Free);
    const Color tint = c.state == State::Spent ? panel.disabledColor : Color(1.f);
    EXPECT_EQ(button->transform().GetChild(0)->gameObject().GetComponent<Text>()->color, tint);
    EXPECT_EQ(button->transform().GetChild(2)->gameObject().GetComponent<Image>()->color, tint);
    // The pulse runs in both states that can be pressed, Coin and Free.
    EXPECT_EQ(panel.shakeBallCountButton.IsRunning(), c.state != State::Spent);
}

// 1499 and 1500 sit on either side of the 1500 price. The last case shows that coins come first:
// with enough of them the button sells for coins even though a free level is left.
INSTANTIATE_TEST_SUITE_P(Upgrades, UpgradeButtonStates,
                         testing::Values(StateCase{1499, true, State::Spent, "1.5K"},
                                         StateCase{1500, true, State::Coin, "1.5K"},
                                         StateCase{1499, false, State::Free, "Free"},
                                         StateCase{1500, false, State::Coin, "1.5K"}),
                         [](const auto& info) { return NameOf(info.param); });

// A coin purchase earns one free level of that upgrade only; taking it uses the flag up again.
TEST_F(UpgradePanel, ACoinPurchaseOpensOneFreeLevelOfThatUpgradeOnly) {
    Refresh(1500);
    BallCountButton().onClick();

    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(prefs->GetInt("BallCountLevel"), 2);
    EXPECT_EQ(Upgrades().BallCountState(), State::Free);
    // The other two upgrades keep their used-up flags, and with no coins left they can only be
    // Spent.
    EXPECT_EQ(Upgrades().BallDamageState(), State::Spent);
    EXPECT_EQ(Upgrades().IncomeState(), State::Spent);
    const auto bought = Events("Ball_Count_Incremented");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["params"]["new_level"], 2);

    // The same button now claims an advert instead of charging coins; the level waits for
    // GiveReward.
    BallCountButton().onClick();
    EXPECT_EQ(AdController::rewardType, "Ball_Count_Button_RW");
    EXPECT_EQ(prefs->GetInt("BallCountLevel"), 2) << "nothing changes before the advert ends";
    EXPECT_FALSE(prefs->GetBool("BallCountRWUpgrade"));

    Hub().GiveReward(true);
    EXPECT_EQ(prefs->GetInt("BallCountLevel"), 3);
    EXPECT_EQ(Coins(), 0);
    // The free level is used up again and the balance is 0, so neither way to pay remains.
    EXPECT_EQ(Upgrades().BallCountState(), State::Spent);
}

// The pulse runs on real time: a paused game still shows buttons that want pressing.
TEST_F(UpgradePanel, ButtonsPulseEveryThreeRealSecondsWhilePaused) {
    // Enough coins for the Coin state, since a Spent button does not pulse.
    Refresh(1500);
    world->time.timeScale = 0.f;
    Transform& button = Upgrades().BallCountUpgradeButton->transform();
    // The steps add up to 0.3 s, inside the first pulse, then 1.3 s, at rest between pulses, then
    // 3.1 s, just into the second. With timeScale at 0, a pulse on game time would not move at
    // all.
    Step(FramesFor(0.3));
    EXPECT_NE(button.localScale, glm::vec3(1.f));
    Step(FramesFor(1.0));
    EXPECT_EQ(button.localScale, glm::vec3(1.f));
    Step(FramesFor(1.8));
    EXPECT_NE(button.localScale, glm::vec3(1.f)) << "the next pulse, 3 s after the first";
}
