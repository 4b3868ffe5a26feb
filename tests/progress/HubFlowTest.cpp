#include <string>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "progress/LevelSliderController.h"
#include "progress/StartPanelController.h"
#include "scenes/UiTree.h"
#include "services/AdController.h"
#include "support/EconomyFixture.h"

class HubFlow : public EconomyFixture {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
    }
    void ShowGamePlay() {
        Hub().startPanel->SetActive(false);
        Hub().gamePlayPanel->SetActive(true);
    }
    int FlyingCoins() {
        int count = 0;
        Transform& layer = Hub().coinFlightLayer ? *Hub().coinFlightLayer : Hub().transform();
        for (Transform* child : layer.Children())
            if (child->gameObject().name == "CollectableImage") ++count;
        return count;
    }
};

TEST_F(HubFlow, AFreshInstallGreetsWithTheStartPanelAndArmsThePlayButtonAfterTheBuild) {
    Reload();
    EXPECT_TRUE(Hub().startPanel->activeSelf());
    EXPECT_FALSE(Hub().playButton->activeSelf());
    BuildAndSettle();
    EXPECT_TRUE(Hub().playButton->activeSelf());
}

// The build holds ten level scenes next to the loading scene and the sandbox: the cycle itself
// is the level scenes' own, the hub loads the scene it names for the saved level.
TEST_F(HubFlow, LoadNextLevelGoesRoundTheLevelScenes) {
    prefs->SetInt("Level", 11);
    Hub().LoadNextLevel();
    Step();
    EXPECT_EQ(world->scenes.activeScene().name, "Level 1");
}

TEST_F(HubFlow, TheNextLevelSceneHasItsOwnHubOverItsOwnBoard) {
    prefs->SetInt("Level", 2);
    Hub().LoadNextLevel();
    Step();
    BuildAndSettle();
    EXPECT_EQ(Hub().gameController, &Board());
    EXPECT_TRUE(Hub().startPanel->activeSelf()) << "every level starts on the start panel";
    EXPECT_TRUE(Hub().playButton->activeSelf());
}

// Only the completed levels 10, 20, 30, 40 and 50 reach the attribution partner.
TEST_F(HubFlow, CompletingLevelTenSendsOneAttributionEventAndLevelElevenNone) {
    prefs->SetInt("Level", 10);
    Hub().LevelCompleted();
    const auto tracked = Events("");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["token"], "wb3kzt");
    EXPECT_EQ(prefs->GetInt("Level"), 11);
    Hub().LevelCompleted();
    EXPECT_EQ(Events("").size(), 1u);
    EXPECT_EQ(Events("level_complete").size(), 2u);
}

TEST_F(HubFlow, BackgroundingPausesOnlyARunningGame) {
    world->time.timeScale = 0.f;  // the bonus wheel stops time
    ShowGamePlay();
    world->time.timeScale = 0.f;
    world->SendApplicationPause(true);
    EXPECT_FALSE(Hub().pausePanel->activeSelf());

    world->time.timeScale = 1.f;
    world->SendApplicationPause(true);
    EXPECT_TRUE(Hub().pausePanel->activeSelf());
    EXPECT_FALSE(Hub().gamePlayPanel->activeSelf());
    EXPECT_EQ(world->time.timeScale, 0.f);
    EXPECT_EQ(world->audioListener.volume, 0.f);
}

TEST_F(HubFlow, ResumingKeepsAMutedPlayerMuted) {
    ShowGamePlay();
    prefs->SetString("Sound", "Disabled");
    Hub().PauseGame();
    Hub().ResumeGame();
    EXPECT_EQ(world->time.timeScale, 1.f);
    EXPECT_EQ(world->audioListener.volume, 0.f);
    EXPECT_TRUE(Hub().gamePlayPanel->activeSelf());
}

// Paid at once, at "IncomeLevel" (no bonus this turn); the six coins fly on real time and land
// while paused.
TEST_F(HubFlow, CollectGemPaysTheComboAndFliesSixCoinsThroughAPause) {
    ShowGamePlay();
    prefs->SetInt("IncomeLevel", 3);
    SetCoins(5);
    Hub().gamePlayPanelController->comboCount = 40;
    Hub().CollectGem(*Hub().gamePlayPanelController->comboText);

    EXPECT_EQ(Coins(), 125);
    EXPECT_EQ(TextOf(Hub().startPanelController->collectable, 0), "125");
    EXPECT_EQ(FlyingCoins(), 6);
    world->time.timeScale = 0.f;
    StepSeconds(1.0 + 1.0 / 60);
    EXPECT_EQ(FlyingCoins(), 0);
}

// The label counts the one-turn income bonus, and the turn pays what the label shows; the bonus
// is gone after it, durably.
TEST_F(HubFlow, TheTurnPaysItsComboLabelIncomeBonusIncludedThenClearsTheBonus) {
    ShowGamePlay();
    prefs->SetInt("IncomeLevel", 3);
    prefs->SetInt("ExtraIncome", 2);
    SetCoins(0);
    for (int ball = 0; ball < 4; ++ball) Hub().Combo();
    EXPECT_EQ(Hub().gamePlayPanelController->comboTextLabel->text, "+20");  // 4 × (3 + 2)

    Hub().ReplayLevel();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(scratch.Reopen()->GetInt("Collectable"), 20);
    EXPECT_EQ(scratch.Reopen()->GetInt("ExtraIncome"), 0);
}

class LevelModeCompletion : public HubFlow {};

// Six coins arrive, the level completes once; a later turn end does not complete it again.
TEST_F(LevelModeCompletion, TheArrivingCoinsCompleteAPyramidOnce) {
    ShowGamePlay();
    Board().pyramidCompleted = true;
    Hub().CollectGem(*Hub().gamePlayPanelController->comboText);
    StepSeconds(1.1);
    EXPECT_EQ(prefs->GetInt("Level"), 2);
    EXPECT_TRUE(Hub().levelCompletedPanel->activeSelf());
    EXPECT_EQ(Hub().levelCompletedPanel->GetComponentInChildren<Text>()->text, "Level 1");

    Hub().CollectGem(*Hub().gamePlayPanelController->comboText);
    StepSeconds(1.1);
    EXPECT_EQ(prefs->GetInt("Level"), 2);
    EXPECT_EQ(Events("level_complete").size(), 1u);
}

TEST_F(HubFlow, TheSettingsButtonHidesThePanelTwoLevelsAboveIt) {
    const ScreenMetrics screen = ScreenMetrics::Full({540.f, 960.f});
    Input input(*world, screen);
    Button* settings = nullptr;
    for (Button* button : EventSystem::ButtonsFor(*world, screen, "OpenSettings"))
        settings = button;
    ASSERT_TRUE(settings);
    input.eventSystem().Click(*settings, screen);
    EXPECT_FALSE(Hub().startPanel->activeSelf());
    EXPECT_TRUE(Hub().settingsPanel->activeSelf());
    Hub().Back();
    EXPECT_TRUE(Hub().startPanel->activeSelf());
    EXPECT_FALSE(Hub().settingsPanel->activeSelf());
}

// An endless-mode turn completes its level just after the start panel is back: the title there
// moves on with it, and the in-turn panel's title shows the level being played.
TEST_F(HubFlow, BothTopBarsTitleTheLevelBeingPlayedAndFollowItWhileShown) {
    prefs->SetInt("Level", 4);
    ShowGamePlay();
    Step();
    EXPECT_EQ(TextOf(Hub().gamePlayPanelController->levelText, 0), "Level 4");
    Hub().LevelCompleted();
    Step();
    EXPECT_TRUE(Hub().startPanel->activeSelf());
    EXPECT_EQ(TextOf(Hub().startPanelController->levelText, 0), "Level 5");
}

// The bar under the title shows how much of the pyramid is worn down, each cube counting alike:
// the open top rows from the start, half a cube for a cube worn half way, full once all are open.
TEST_F(HubFlow, TheLevelBarFillsWithTheShareOfThePyramidWornDown) {
    ShowGamePlay();
    Step();
    const Image& fill =
        *Hub()
             .gamePlayPanelController->levelSlider->GetComponent<LevelSliderController>()
             ->slideFiller;
    int cubes = 0, open = 0;
    for (int row = 0; row < PyramidRows; ++row)
        for (int col = 0; col < CubeCount(row); ++col, ++cubes)
            if (Cube(row, col).cubePower == 0) ++open;
    ASSERT_GT(open, 0);
    ASSERT_LT(open, cubes);
    EXPECT_FLOAT_EQ(fill.fillAmount, static_cast<float>(open) / cubes);

    CubeController& worn = Cube(PyramidRows - 1, 0);
    ASSERT_GT(worn.cubeStartPower, 1);
    worn.cubePower = worn.cubeStartPower / 2;
    Step();
    const float half = 1.f - static_cast<float>(worn.cubePower) / worn.cubeStartPower;
    EXPECT_FLOAT_EQ(fill.fillAmount, (static_cast<float>(open) + half) / cubes);

    for (int row = 0; row < PyramidRows; ++row)
        for (int col = 0; col < CubeCount(row); ++col) Cube(row, col).cubePower = 0;
    Step();
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.f);
}

// A purchase is seen to cost: the counter starts from what the player had and runs down to the
// balance, which it shows once the count is over.
TEST_F(HubFlow, APurchaseRunsTheCoinCounterDownToTheBalance) {
    SetCoins(900);
    Upgrades().SetScreen();
    GameObject* counter = Hub().startPanelController->collectable;
    Upgrades().IncrementBallDamage();
    const int balance = prefs->GetInt("Collectable");
    ASSERT_LT(balance, 900);
    EXPECT_EQ(TextOf(counter, 0), "900");
    StepSeconds(StartPanelController::countSeconds / 2);
    const int midway = std::stoi(TextOf(counter, 0));
    EXPECT_LT(midway, 900);
    EXPECT_GT(midway, balance);
    StepSeconds(StartPanelController::countSeconds);
    EXPECT_EQ(TextOf(counter, 0), std::to_string(balance));
}

// A claimed offer says what it granted and for how long, on the start panel and on the upgrade
// button of its kind, and goes with the bonus at the end of the turn.
TEST_F(HubFlow, AClaimedOfferIsShownWhileItsBonusLasts) {
    GameObject& badge = UiTree::At(*Hub().startPanel, "BonusBadge");
    GameObject& tag = UiTree::At(*Hub().upgradePanel, "IncomeButton/BonusTag");
    Step();
    EXPECT_FALSE(badge.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(tag.activeSelf());

    AdController::rewardType = "Extra_Income_RW";
    AdController::rewardAmount = 2;
    Hub().GiveReward(true);
    Step();
    EXPECT_EQ(TextOf(&badge, 0), "+2 INCOME THIS TURN");
    EXPECT_TRUE(badge.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(tag.activeSelf());
    EXPECT_EQ(TextOf(&tag, 0), "+2");

    Hub().ReplayLevel();
    Step();
    EXPECT_FALSE(badge.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(tag.activeSelf());
}
