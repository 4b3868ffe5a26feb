#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/ShootingFixture.h"

namespace {

// One ball on a fully open level pyramid: 127 open cubes entered and 128 coins, every one of them
// worth "IncomeLevel". The last coins burst after the turn's payout.
constexpr int scoringBallsOfOneBall = 255;

struct PayoutCase {
    int seed;
    int incomeLevel;
    bool endless = false;  // every volley completes a level, which pays what the level collected
    int extraIncome = 0;   // the one-turn income bonus of an offer
};

std::string NameOf(const PayoutCase& c) {
    return "Seed" + std::to_string(c.seed) + "Income" + std::to_string(c.incomeLevel) +
           (c.extraIncome ? "Bonus" + std::to_string(c.extraIncome) : "") +
           (c.endless ? "Endless" : "");
}

void PrintTo(const PayoutCase& c, std::ostream* out) { *out << NameOf(c); }

class TurnPayout : public ShootingFixture {
protected:
    void LoadOneBallOnAnOpenPyramid(const PayoutCase& c) {
        if (c.endless) {
            LoadSavedEndlessBoard(std::vector<int>(28, 0));
        } else {
            LoadOpenLevelBoard();
        }
        prefs->SetInt("IncomeLevel", c.incomeLevel);
        prefs->SetInt("ExtraIncome", c.extraIncome);
        SetCoins(0);
        world->random.Seed(c.seed);
    }
    void SetCoins(int coins) { prefs->SetInt("Collectable", coins); }
    int Coins() { return prefs->GetInt("Collectable"); }
    // The number the combo label shows, "+N".
    int ComboShown() {
        const std::string& text = Hub().gamePlayPanelController->comboTextLabel->text;
        return text.starts_with("+") ? std::stoi(text.substr(1)) : 0;
    }
    // From the press of play to the frame the play button is back.
    void PlayUntilThePlayButtonReturns() {
        Hub().StartGame();
        for (int frame = 0; frame < FramesFor(30.0) && !Hub().playButton->activeSelf(); ++frame)
            Step();
        ASSERT_TRUE(Hub().playButton->activeSelf());
    }
};

class EveryShownCoinIsPaid : public TurnPayout, public testing::WithParamInterface<PayoutCase> {};

TEST_P(EveryShownCoinIsPaid, TheComboLabelEndsAtTheCoinsCreditedForTheTurn) {
    const PayoutCase c = GetParam();
    LoadOneBallOnAnOpenPyramid(c);

    const Turn turn = PlayTurn();

    ASSERT_TRUE(turn.ended);
    EXPECT_EQ(turn.combo, scoringBallsOfOneBall);
    EXPECT_EQ(ComboShown(), scoringBallsOfOneBall * (c.incomeLevel + c.extraIncome));
    EXPECT_EQ(Coins(), ComboShown());
    EXPECT_EQ(Pref("ExtraIncome"), 0) << "the bonus lasts one turn";
}

INSTANTIATE_TEST_SUITE_P(OneBall, EveryShownCoinIsPaid,
                         testing::Values(PayoutCase{1, 1}, PayoutCase{2, 1}, PayoutCase{3, 1},
                                         PayoutCase{4, 1}, PayoutCase{5, 1}, PayoutCase{1, 2},
                                         PayoutCase{2, 2}, PayoutCase{3, 2}, PayoutCase{4, 2},
                                         PayoutCase{5, 2}, PayoutCase{3, 2, true},
                                         PayoutCase{1, 1, false, 2}, PayoutCase{2, 3, false, 1},
                                         PayoutCase{3, 1, true, 2}),
                         [](const auto& info) { return NameOf(info.param); });

// Play pressed the moment it is back, while coins of the turn before are still to burst: those
// coins are paid, and the new turn's combo counts only its own balls.
TEST_F(TurnPayout, ACoinBurstingIntoTheNextTurnIsPaidToTheTurnItFellFrom) {
    LoadOneBallOnAnOpenPyramid({1, 2});
    PlayUntilThePlayButtonReturns();
    ASSERT_LT(ComboShown(), scoringBallsOfOneBall * 2) << "no coin left to burst late";

    ASSERT_TRUE(PlayTurn().ended);

    EXPECT_EQ(Hub().gamePlayPanelController->comboCount, scoringBallsOfOneBall);
    EXPECT_EQ(ComboShown(), scoringBallsOfOneBall * 2);
    EXPECT_EQ(Coins(), 2 * scoringBallsOfOneBall * 2);
}

// What a kill at each moment would leave: the pay is durable from the frame it is credited in,
// and the coins that burst after it are durable by the time play is offered again and once the
// last of them has landed.
TEST_F(TurnPayout, TheTurnsPayIsOnDiskBeforeThePlayButtonReturns) {
    LoadOneBallOnAnOpenPyramid({1, 1});
    Hub().StartGame();
    for (int frame = 0; frame < FramesFor(30.0) && Board().waitingForTurnEnd; ++frame) Step();
    ASSERT_FALSE(Board().waitingForTurnEnd);
    ASSERT_FALSE(Hub().playButton->activeSelf());
    ASSERT_GT(Coins(), 0);
    EXPECT_EQ(scratch.Reopen()->GetInt("Collectable"), Coins()) << "the payout frame";

    while (!Hub().playButton->activeSelf()) Step();
    EXPECT_EQ(scratch.Reopen()->GetInt("Collectable"), Coins()) << "the play button's frame";

    StepSeconds(lastBurstsAfterTurn);
    EXPECT_EQ(Coins(), scoringBallsOfOneBall);
    EXPECT_EQ(scratch.Reopen()->GetInt("Collectable"), scoringBallsOfOneBall);
}

// Settings opened from the pause panel of a running turn: the turn stays frozen behind them, Back
// returns to the pause panel, and resuming shows the in-turn panel alone, the turn then ending
// and paying as any other.
TEST_F(TurnPayout, SettingsOpenedFromThePauseKeepTheTurnPausedUntilItResumes) {
    LoadOneBallOnAnOpenPyramid({1, 1});
    const ScreenMetrics screen = ScreenMetrics::Full({540.f, 960.f});
    Input input(*world, screen);
    Hub().StartGame();
    StepSeconds(0.5);
    ASSERT_TRUE(Board().waitingForTurnEnd);
    Hub().PauseGame();
    const std::vector<Button*> settings = EventSystem::ButtonsFor(*world, screen, "OpenSettings");
    ASSERT_EQ(settings.size(), 1u) << "the pause panel's own settings button";
    input.eventSystem().ClickPressable(*settings[0]);
    ASSERT_TRUE(Hub().settingsPanel->activeSelf());
    const int ballsWhenPaused = BallsOnBoard();

    StepSeconds(10.0);
    EXPECT_EQ(world->time.timeScale, 0.f);
    EXPECT_EQ(world->audioListener.volume, 0.f);
    EXPECT_EQ(BallsOnBoard(), ballsWhenPaused);
    EXPECT_TRUE(Board().waitingForTurnEnd);
    EXPECT_EQ(Coins(), 0);

    Hub().Back();
    EXPECT_TRUE(Hub().pausePanel->activeSelf());
    EXPECT_EQ(world->time.timeScale, 0.f);
    Hub().ResumeGame();
    EXPECT_TRUE(Hub().gamePlayPanel->activeSelf());
    EXPECT_FALSE(Hub().startPanel->activeSelf());
    EXPECT_EQ(world->time.timeScale, 1.f);

    for (int frame = 0; frame < FramesFor(30.0) && !Hub().playButton->activeSelf(); ++frame) Step();
    ASSERT_TRUE(Hub().playButton->activeSelf());
    EXPECT_GT(Coins(), 0);
    EXPECT_TRUE(Hub().startPanel->activeSelf());
    EXPECT_FALSE(Hub().gamePlayPanel->activeSelf());
}

}  // namespace
