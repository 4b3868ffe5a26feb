/*
 * Ties the scene's screens to the course of a turn and hands the detailed work to helpers.
 * StartGame launches a volley; ReplayLevel pays it and clears its bonuses; ActivatePlayButton then
 * waits for the board to settle, offers play again and saves. Adverts take two steps: a Claim
 * method notes the reward type in AdController, and GiveReward later looks that type up and grants
 * it. One live instance holds the panels, while progress lives in the preference store. Most
 * helpers are built for a single call from the panels as they are then; the coins and the tutorial
 * are kept, as they carry state between calls.
 */
#include "progress/ButtonHandler.h"

#include <cassert>

#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/LauncherFPS.h"
#include "progress/GamePlayPanelController.h"
#include "progress/GrowthCounters.h"
#include "progress/HapticFeedback.h"
#include "progress/LevelAttribution.h"
#include "progress/LevelSliderController.h"
#include "progress/OfferTable.h"
#include "progress/PopupController.h"
#include "progress/ProgressSlider.h"
#include "progress/ReviewPrompt.h"
#include "progress/SpinPanelController.h"
#include "progress/StartPanelController.h"
#include "progress/StudioPage.h"
#include "progress/UpgradePanelController.h"
#include "progress/hub/LeaderboardClimb.h"
#include "progress/hub/LeaderboardScreens.h"
#include "progress/hub/LeaderboardTutorial.h"
#include "progress/hub/RewardTable.h"
#include "progress/hub/TurnCoins.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"
#include "state/BoardTimes.h"
#include "state/LevelScenes.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/SavedState.h"
#include "state/Tags.h"
#include "state/Upgrades.h"
#include "state/Wallet.h"

namespace {

// The screens the hub's helpers work on, as the hub has them now: a test or a scene may set a
// panel after the hub was created.
TurnCoins::Screens CoinScreens(ButtonHandler& hub) {
    // Any link in this chain may be missing, and what hangs from it is then null. Coins fly in the
    // hub's own transform when no flight layer is set.
    GamePlayPanelController* inTurn = hub.gamePlayPanelController;
    Transform* combo = inTurn && inTurn->comboText ? &inTurn->comboText->transform() : nullptr;
    Transform* decoration =
        combo ? combo->GetChild(GamePlayPanelController::ComboDecoration) : nullptr;
    return {.world = &hub.world(),
            .inTurnPanel = hub.gamePlayPanel,
            .comboLabel = inTurn ? inTurn->comboTextLabel : nullptr,
            .comboDecoration = decoration ? &decoration->gameObject() : nullptr,
            .comboCount = inTurn ? &inTurn->comboCount : nullptr,
            .flightLayer = hub.coinFlightLayer ? hub.coinFlightLayer : &hub.transform(),
            .coinTemplate = &hub.collectableImageTemplate,
            .countSound = hub.coinCountSound};
}

LeaderboardScreens::Panels LeaderboardPanels(ButtonHandler& hub) {
    LeaderboardScreens::Panels panels{.world = &hub.world(),
                                      .leaderboardPanel = hub.leaderboardPanel,
                                      .replayPanel = hub.leaderboardGameplayPanel,
                                      .lastPanel = hub.lastPanel,
                                      .playButton = hub.playButton,
                                      .boardCamera = hub.normalCamera,
                                      .replayCamera = hub.leaderBoardCamera};
    GameController* board = hub.gameController;
    // Without a board the panels go out with hasBoard unset and the board's fields at their
    // defaults.
    if (!board) return panels;
    panels.hasBoard = true;
    panels.pyramid = board->pyramid;
    panels.launcher = board->launcher;
    panels.locks = board->locks;
    panels.replays = board->leaderboardPyramids;
    if (hub.launcherFPS && hub.launcherFPS->firstBall)
        panels.waitingBall = hub.launcherFPS->firstBall.Get();
    return panels;
}

LeaderboardTutorial::Panels TutorialPanels(ButtonHandler& hub) {
    return {LeaderboardPanels(hub), hub.tutorialPanel, hub.startPanel};
}

}  // namespace

// The callback leads to CoinLanded, which decides whether the level is now complete.
ButtonHandler::ButtonHandler()
    : coins(std::make_unique<TurnCoins>([this] { CoinLanded(); })),
      tutorial(std::make_unique<LeaderboardTutorial>()) {}

// Defined here, where the helpers' headers are included, because a unique_ptr needs the complete
// type to delete it.
ButtonHandler::~ButtonHandler() = default;

// The game is played with one finger: the input keeps a single pointer, so there is no
// multi-touch to switch off here.
void ButtonHandler::Awake() {
    // A second hub leaves before it touches settings, saved state or panels, so the first stays
    // the only one in charge.
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    if (dontDestroyOnLoad) world().DontDestroyOnLoad(gameObject());
    world().time.targetFrameRate = 60;
    if (Haptics* haptics = world().services.haptics) haptics->Initialize();
    ApplySettings();
    InitializePreferences();
    ShowPanel(leaderboardPanel, true);
    if (GameObject* board = world().FindWithTag(Tags::gameController))
        gameController = board->GetComponent<GameController>();
    // The launcher is reached through the board, so this must follow the lookup above.
    if (gameController && gameController->launcher)
        launcherFPS = gameController->launcher->GetComponent<LauncherFPS>();
    // A hub without a board is allowed to lack all of these screens.
    assert((!gameController || HasScreens()) &&
           "a hub over a board needs the screens of its turns");
    isGameplayPanelActive = false;
    levelCompleted = false;
}

void ButtonHandler::Start() {
    // StartGame clears firstStart, so after the first volley the start panel comes up here only if
    // showTapToStartAtEachLevel asks for it. Otherwise the scene opens on the in-turn panel.
    if (passLevel && (firstStart || showTapToStartAtEachLevel)) {
        DeactivatePlayButton();
        ShowPanel(startPanel, true);
    } else {
        ShowPanel(gamePlayPanel, true);
    }
    if (GameObject* banner = world().FindWithTag(Tags::bannerBackground))
        if (Transform* backdrop = banner->transform().GetChild(BannerBackdrop))
            backdrop->gameObject().SetActive(true);
    // The started flag is class-wide, so the hub of a later scene does not start a timer that has
    // already been started.
    if (AdController::instance && Level() >= RemoteVariables::interstitial_start_level &&
        !AdController::interstatialTimerStarted)
        AdController::instance->StartInterstitialTimer();
}

// The late coins of the frame before reach the disk here, in one transaction.
void ButtonHandler::Update() { coins->SaveLateCoins(Prefs()); }

void ButtonHandler::OnDestroy() {
    // A duplicate destroyed in Awake also ends up here and must not clear the pointer to the hub
    // that stays.
    if (instance == this) instance = nullptr;
}

// Runs before the saved state exists, so a first start (no sound setting yet) plays at full
// volume.
void ButtonHandler::ApplySettings() {
    world().audioListener.volume =
        Prefs().GetString(PrefKeys::sound) == PrefKeys::disabled ? 0.f : 1.f;
}

// Creates the saved state or brings it up to the current version, then makes sure that every
// stored number the game counts on lies in its range, so nothing read later loops or overflows:
// an upgrade level no player can reach would make a volley that never ends.
void ButtonHandler::InitializePreferences() {
    std::vector<SavedState::Ceiling> ceilings;
    // One ceiling for each row of the table, so an upgrade added there is bounded without a change
    // here.
    for (const UpgradeRow& row : upgradeTable)
        ceilings.push_back({row.levelKey, UpgradePanelController::HighestReachableLevel(row.base)});
    SavedState(Prefs()).Prepare(ceilings);
}

// One volley. Showing the in-turn panel clears the turn's combo.
void ButtonHandler::StartGame() {
    // Raised before the launch, because CoinCombo and CollectGem give this number to the coin
    // helper as the current volley.
    ++volleyCount;
    GamePlayPanelController::collectedCollectableInLevel = 0;
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelStart(Level());
    // Shown before the balls fly: since showing it clears the combo, doing so later would wipe
    // balls already counted.
    ShowPanel(gamePlayPanel, true);
    ShowPanel(startPanel, false);
    ShowPanel(levelCompletedPanel, false);
    if (launcherFPS) launcherFPS->LaunchBalls();
    if (gameController) gameController->waitingForTurnEnd = true;
    DeactivatePlayButton();
    if (gameController) gameController->CloseGiftIfNotPressed();
    firstStart = false;
}

// The end of a turn, 0.05 s after its last ball is gone. The turn is paid as its combo label shows
// it, the income bonus included, and only then are the one-turn bonuses cleared: the pay and the
// cleared bonuses reach the disk in one transaction, so a bonus is neither lost unpaid nor paid
// twice.
void ButtonHandler::ReplayLevel() {
    if (gameController) gameController->RefreshScene();
    if (launcherFPS) launcherFPS->firstBall = launcherFPS->Create().handle();
    // The decoration is used unchecked, so a turn needs the in-turn panel with its combo text and
    // that child.
    CollectGem(*CoinScreens(*this).comboDecoration);
    Prefs().SetInt(PrefKeys::extraIncome, 0);
    Prefs().SetInt(PrefKeys::extraDamage, 0);
    Prefs().SetInt(PrefKeys::extraBall, 0);
    Prefs().Save();
    StartCoroutine(ActivatePlayButton());
    if (RemoteVariables::use_level_based_gameplay) {
        ShowPanel(gamePlayPanel, false);
        // After a finished pyramid the start panel stays away, since CoinLanded brings up the
        // level-completed panel instead.
        if (gameController && !gameController->pyramidCompleted) ShowPanel(startPanel, true);
    } else {
        LevelCompleted();
    }
    // Read after LevelCompleted has raised the level in the mode without level-based play:
    // finishing level 4 with a frequency of 5 gives a count of 5, and 5 % 5 == 0 starts an offer.
    const int count =
        RemoteVariables::use_level_based_gameplay ? Prefs().GetInt(PrefKeys::launchCount) : Level();
    const int frequency = RemoteVariables::popup_frequency;
    // A frequency of 0 switches offers off and would otherwise divide by zero. A count of 0 is
    // left out because 0 is a multiple of everything.
    if (frequency != 0 && count != 0 && count % frequency == 0)
        popupDelay = StartCoroutine(PopupDelay());
}

// Runs the pause between turns as a coroutine. The waits add up: the basic delay, then the growth
// time if the pyramid changes shape, then the lock's time if one is being made and rows are not
// free.
Routine ButtonHandler::ActivatePlayButton() {
    // In the other mode LevelCompleted makes this offer, so each mode asks in one place.
    if (RemoteVariables::use_level_based_gameplay)
        ReviewPrompt(world(), Prefs(), reviewManager)
            .OfferAt(Prefs().GetInt(PrefKeys::launchCount));
    if (!gameController) co_return;
    tutorial->StartIfDue(Prefs().GetInt(PrefKeys::launchCount), Prefs());
    ResetVibrations();
    co_await WaitForSeconds(playButtonDelay);
    if (gameController->willChangePyramidShape) co_await WaitForSeconds(BoardTimes::growthTime);
    if (gameController->willCreateLock && !RemoteVariables::use_free_rows)
        co_await WaitForSeconds(BoardTimes::lockDownTime);
    // Cleared only after both waits have read them, so that the next turn does not wait for
    // changes already shown.
    gameController->willChangePyramidShape = false;
    gameController->willCreateLock = false;
    coins->SaveLateCoins(
        Prefs());  // every coin credited so far is on disk when play is offered again
    ShowPanel(playButton, true);
    // In this order: a gift box not tapped goes, the one that multiplied this turn reverts, and
    // only then may a new one be drawn.
    gameController->CloseGiftIfNotPressed();
    gameController->ClosePreviousOpenedGiftBox();
    if (RemoteVariables::use_level_based_gameplay) {
        gameController->GenerateGiftboxLevelVersion();
    } else {
        gameController->GenerateGiftbox();
    }
    // Comes after the play button and the gift box, so the tutorial is laid over a board that is
    // ready for play.
    tutorial->ShowIfDue(TutorialPanels(*this));
    // Counted in real time, so a pause or an open wheel, which stop game time, does not hold up
    // the save.
    co_await WaitForSecondsRealtime(boardSaveDelay);
    SaveBoard();
}

void ButtonHandler::ResetVibrations() {
    if (!gameController || !gameController->pyramid) return;
    // Children of the pyramid that are not rows are passed over.
    for (Transform* row : gameController->pyramid->transform().Children())
        if (auto* rowController = row->gameObject().GetComponent<RowController>())
            rowController->ResetVibration();
}

// Needs gameController to be set; ActivatePlayButton has left early when it is not. The two modes
// store the cubes through different methods.
void ButtonHandler::SaveBoard() {
    PyramidController* pyramid = gameController->pyramidController;
    if (!pyramid) return;
    if (RemoteVariables::use_level_based_gameplay) {
        pyramid->SaveCubesSituationLevelVersion();
    } else {
        pyramid->SaveCubesSituation();
    }
}

void ButtonHandler::OnApplicationPause(bool paused) {
    // A time scale of 0 means that the pause panel or the wheel has already stopped the game, and
    // the pause panel must not be put over it.
    if (paused && world().time.timeScale != 0.f) PauseGame();
}

void ButtonHandler::DeactivatePlayButton() { ShowPanel(playButton, false); }

// The pause panel itself stops time and mutes the sound while it is shown.
void ButtonHandler::PauseGame() {
    // Does nothing unless the in-turn panel is up, so the start panel and the other screens cannot
    // be paused. ResumeGame has the matching check on the pause panel, which makes a repeated call
    // to either harmless to the screens.
    if (!gamePlayPanel || !gamePlayPanel->activeSelf()) return;
    ShowPanel(gamePlayPanel, false);
    ShowPanel(pausePanel, true);
}

void ButtonHandler::ResumeGame() {
    if (!pausePanel || !pausePanel->activeSelf()) return;
    ShowPanel(pausePanel, false);
    ShowPanel(gamePlayPanel, true);
}

// The level scenes come round again: with m of them, level m + 1 plays on scene 1.
void ButtonHandler::LoadNextLevel() {
    GamePlayPanelController::collectedCollectableInLevel = 0;
    // With passLevel off, a call only clears the coins collected in the level.
    if (!passLevel) return;
    const int scenes = world().scenes.sceneCountInBuildSettings();
    // With no level scenes there is no name to load.
    if (LevelScenes::Count(scenes) <= 0) return;
    world().scenes.LoadScene(LevelScenes::NameFor(Prefs().GetInt(PrefKeys::level, 1), scenes));
}

void ButtonHandler::RestartGame() {
    GamePlayPanelController::collectedCollectableInLevel = 0;
    world().scenes.LoadScene(world().scenes.activeScene().name);
    ShowPanel(gamePlayPanel, true);
    ShowPanel(gameOverPanel, false);
}

// The settings change nothing of the game behind them: hiding the pause panel would set time
// running and the sound on again, and the turn would play on unseen. A paused game stays paused
// until Back shows the pause panel again and the player resumes from there.
void ButtonHandler::OpenSettings() {
    GameObject* panel = PressedButtonPanel();
    if (!panel) return;
    lastPanel = panel;
    // Both are noted before the panel is hidden and put back after, because hiding the pause panel
    // changes them.
    const float timeScale = world().time.timeScale;
    const float volume = world().audioListener.volume;
    lastPanel->SetActive(false);
    world().time.timeScale = timeScale;
    world().audioListener.volume = volume;
    ShowPanel(settingsPanel, true);
}

// Finds the panel by climbing settingsButtonDepth parents from the selected object: with a depth
// of 2 it would be the button's grandparent. Gives null when nothing is selected or the climb runs
// out of parents, and callers then do nothing. OpenSettings and OpenLeaderboard share it, so their
// buttons must sit at that same depth in their panels.
GameObject* ButtonHandler::PressedButtonPanel() const {
    Input* input = Input::Of(world());
    GameObject* pressed = input ? input->eventSystem().currentSelectedGameObject() : nullptr;
    Transform* panel = pressed ? &pressed->transform() : nullptr;
    for (int level = 0; level < settingsButtonDepth && panel; ++level) panel = panel->parent();
    return panel ? &panel->gameObject() : nullptr;
}

void ButtonHandler::Back() {
    ShowPanel(settingsPanel, false);
    // OpenSettings, OpenLeaderboard and the tutorial all write lastPanel, so this shows the panel
    // that was noted last.
    ShowPanel(lastPanel, true);
}

void ButtonHandler::LevelCompleted() {
    // Read once before the level is raised, so that the analytics, tutorial, review prompt and
    // attribution below all speak of the level just finished.
    const int level = Level();
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelComplete(level);
    tutorial->StartIfDue(level, Prefs());
    ReviewPrompt(world(), Prefs(), reviewManager).OfferAt(level);
    ShowPanel(gamePlayPanel, false);
    ShowPanel(startPanel, true);
    Wallet(Prefs()).Earn(GamePlayPanelController::collectedCollectableInLevel);
    // Cleared once earned, so that the same coins are not paid into the wallet again.
    GamePlayPanelController::collectedCollectableInLevel = 0;
    Prefs().SetInt(PrefKeys::level, AddClamped(level, 1));
    // One save covers both the coins earned and the new level.
    Prefs().Save();
    LevelAttribution::Track(world().services.analytics, level);
}

// Unlike LevelCompleted, this pays nothing into the wallet and shows the completed panel rather
// than the start panel. CoinLanded calls it at most once for a level, guarded by levelCompleted.
void ButtonHandler::LevelCompletedLevelVersion() {
    const int level = Level();
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelComplete(level);
    Prefs().SetInt(PrefKeys::level, AddClamped(level, 1));
    Prefs().Save();
    ShowPanel(gamePlayPanel, false);
    ShowPanel(levelCompletedPanel, true);
    PlayLevelCompletedSound();
    LevelAttribution::Track(world().services.analytics, level);
}

void ButtonHandler::PlayLevelCompletedSound() {
    if (gameController) gameController->levelCompletedSound->Play();
}

void ButtonHandler::GameOver() {
    // Hiding the in-turn panel below makes a second call stop here, so one failure is logged once.
    if (!gamePlayPanel || !gamePlayPanel->activeSelf()) return;
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelFail(Level());
    LevelSliderController::value = 0.f;
    ShowPanel(gameOverPanel, true);
    ShowPanel(gamePlayPanel, false);
}

void ButtonHandler::RefreshUpgradePanel() {
    upgradePanel->GetComponent<UpgradePanelController>()->SetScreen();
}

Routine ButtonHandler::PopupDelay() {
    co_await WaitForSecondsRealtime(RemoteVariables::pop_up_delay);
    // Checked after the wait: if the player has started a turn meanwhile, the start panel is
    // hidden and the offer is dropped.
    if (startPanel && startPanel->activeInHierarchy()) GenerateNewPopupOffer();
}

// Coins and progress.

void ButtonHandler::Combo() { coins->CountBall(CoinScreens(*this)); }

void ButtonHandler::CoinCombo(int volley) {
    // The helper gets both the coin's volley and the current one, and the labels are refreshed
    // only when it reports the ball as counted.
    if (coins->CountBallOf(volley, volleyCount, CoinScreens(*this))) SetCollectableTexts();
}

void ButtonHandler::CollectGem(GameObject& collectedGem) {
    coins->PayOut(collectedGem, volleyCount, CoinScreens(*this));
    startPanelController->SetCollectableText();
}

void ButtonHandler::CoinLanded() {
    if (!RemoteVariables::use_level_based_gameplay || levelCompleted) return;
    if (!gameController || !gameController->pyramidCompleted) return;
    // Set before the completion runs, so further coins landing return at the first check. Awake
    // clears it for a new hub.
    levelCompleted = true;
    LevelCompletedLevelVersion();
}

void ButtonHandler::SetCollectableTexts() {
    gamePlayPanelController->SetCollectableText();
    startPanelController->SetCollectableText();
}

void ButtonHandler::NewLineUnlocked() { Growth().NewLine(); }

void ButtonHandler::NewPyramidUnlocked() { Growth().NewPyramid(); }

// Built anew for each call; the callback lets the counters raise the opponents without knowing the
// hub.
GrowthCounters ButtonHandler::Growth() {
    return {Prefs(), world().services.analytics, [this] { IncreaseOpponentHeights(); }};
}

void ButtonHandler::FillProgressSlider(float perLevel) {
    if (progressSlider)
        ProgressSlider(*this, *progressSlider, progressSliderImages, Prefs()).Fill(perLevel);
}

// Rewards and offers.

void ButtonHandler::GiveReward(bool completed) {
    const RewardRow* row = RewardTable::Find(AdController::rewardType);
    // An unknown reward type or an advert not watched to its end grants nothing and logs nothing.
    if (!row || !completed) return;
    const int level = AddClamped(Level(), row->levelOffset);
    // Rows without an event still grant their reward, only unlogged.
    if (row->event)
        if (AnalyticsLog* analytics = world().services.analytics)
            analytics->Event(row->event, level);
    row->grant(Grants(), level);
}

HubGrants ButtonHandler::Grants() {
    // The reward rows act through these callbacks rather than on the hub itself. The type and
    // amount for extra power are read from AdController when the grant runs, not when this struct
    // is built.
    return {.prefs = Prefs(),
            .refreshUpgrades = [this] { RefreshUpgradePanel(); },
            .extraPower =
                [this](int level) {
                    GiveExtraPowerReward(AdController::rewardType, AdController::rewardAmount,
                                         level);
                },
            .spin = [this] { GiveSpinReward(); },
            .row = [this] { GiveRowReward(); }};
}

void ButtonHandler::ClaimRewarded(const char* rewardType) {
    // The type has to be stored before the advert is shown, since GiveReward has nothing else to
    // tell it what was claimed.
    AdController::rewardType = rewardType;
    AdController::ShowRewarded(Level());
}

void ButtonHandler::ClaimIncomeButtonRewarded() {
    ClaimRewarded(UpgradeOf(Upgrade::Income).rewardType);
}

void ButtonHandler::ClaimBallCountButtonRewarded() {
    ClaimRewarded(UpgradeOf(Upgrade::BallCount).rewardType);
}

void ButtonHandler::ClaimBallDamageButtonRewarded() {
    ClaimRewarded(UpgradeOf(Upgrade::BallDamage).rewardType);
}

void ButtonHandler::ClaimExtraRewarded(const std::string& powerType, int extraAmount) {
    AdController::rewardType = powerType;
    // This claim also stores an amount, which the extra power grant reads back later;
    // ClaimRewarded leaves the amount as it was.
    AdController::rewardAmount = extraAmount;
    AdController::ShowRewarded(Level());
}

void ButtonHandler::ClaimOpenRowRewarded() { ClaimRewarded(RewardTable::openRowReward); }

void ButtonHandler::GiveExtraPowerReward(const std::string& powerType, int extraAmount, int level) {
    for (const OfferKind& kind : offerTable) {
        if (powerType != kind.rewardType) continue;
        if (AnalyticsLog* analytics = world().services.analytics)
            analytics->Event(kind.event, level);
        // Replaces the stored bonus rather than adding to it: a grant of 2 over a stored 1 leaves
        // 2.
        Prefs().SetInt(kind.bonusKey, extraAmount);
    }
    // Closes the card even if no kind matched, so the player is always brought back to the start
    // panel.
    ClosePopupPanel();
}

void ButtonHandler::GiveRowReward() {
    if (launcherFPS) launcherFPS->UnlockLastClickedLock();
}

void ButtonHandler::GenerateNewPopupOffer() {
    auto* popup = popupPanel ? popupPanel->GetComponent<PopupController>() : nullptr;
    // Leaves before any panel changes, so a scene without an offer card keeps its start panel on
    // show.
    if (!popup) return;
    ShowPanel(popupPanel, true);
    popup->GenerateNewOffer();
    ShowPanel(startPanel, false);
}

void ButtonHandler::ShowLastPopupOffer() {
    auto* popup = popupPanel ? popupPanel->GetComponent<PopupController>() : nullptr;
    if (!popup) return;
    ShowPanel(startPanel, false);
    ShowPanel(popupPanel, true);
    // A store with no earlier offer passes noStoredOffer, which keeps that case apart from a real
    // code.
    popup->ShowLastOffer(Prefs().GetInt(PrefKeys::lastOfferedPopupCode, noStoredOffer),
                         Prefs().GetInt(PrefKeys::lastOfferedPopupPower));
}

void ButtonHandler::ClosePopupPanel() {
    ShowPanel(startPanel, true);
    ShowPanel(popupPanel, false);
}

// The leaderboard.

void ButtonHandler::OpenLeaderboard() {
    GameObject* panel = PressedButtonPanel();
    if (!panel) return;
    // Must be set before LeaderboardPanels runs, which copies lastPanel for the helper.
    lastPanel = panel;
    LeaderboardScreens(LeaderboardPanels(*this)).OpenLeaderboard();
}

void ButtonHandler::CloseLeaderboardPanel() {
    LeaderboardScreens(LeaderboardPanels(*this)).CloseLeaderboardPanel();
}

void ButtonHandler::OpenLeaderboardGameplay(int selection, const std::string& name, int rank,
                                            int meter) {
    LeaderboardScreens(LeaderboardPanels(*this))
        .OpenLeaderboardGameplay(selection, name, rank, meter);
}

void ButtonHandler::CloseLeaderboardGameplay() {
    LeaderboardScreens(LeaderboardPanels(*this)).CloseLeaderboardGameplay();
}

void ButtonHandler::IncreaseOpponentHeights() {
    LeaderboardClimb(*this, leadboardCounter).IncreaseOpponentHeights();
}

void ButtonHandler::TutorialFirstPartCompleted() {
    // The tutorial was not opened from a panel's button, so the panel to return to is named here,
    // before TutorialPanels copies it.
    lastPanel = startPanel;
    tutorial->FirstPartCompleted(TutorialPanels(*this));
}

void ButtonHandler::TutorialSecondPartCompleted() {
    tutorial->SecondPartCompleted(TutorialPanels(*this));
    if (gameController)
        gameController->currentLeaderboardSelection = LeaderboardTutorial::replaySelection;
}

// The bonus wheel.

void ButtonHandler::OpenSpinPanel() {
    // Remembered for LeaveSpinPanel, which returns to whichever panel the wheel was opened from.
    // In a turn the in-turn panel stays up behind the wheel; otherwise the start panel is hidden.
    isGameplayPanelActive = gamePlayPanel && gamePlayPanel->activeInHierarchy();
    if (!isGameplayPanelActive) ShowPanel(startPanel, false);
    ShowPanel(spinPanel, true);
    // Game time stands still until LeaveSpinPanel sets it to 1 again, so both ways out of the
    // wheel must go through there.
    world().time.timeScale = 0.f;
}

void ButtonHandler::ClaimSpinRewarded() { ClaimRewarded(RewardTable::spinReward); }

void ButtonHandler::GiveSpinReward() {
    auto* wheel = spinPanel ? spinPanel->GetComponent<SpinPanelController>() : nullptr;
    if (!wheel) return;
    ShowPanel(spinRewardPanel, false);
    // The wheel's panel is put back on screen before the spin starts, in case the result card had
    // taken its place.
    ShowPanel(spinPanel, true);
    wheel->StartSpin();
}

void ButtonHandler::ShowSpinResult(const std::string& result) {
    ShowPanel(spinPanel, false);
    ShowPanel(spinRewardPanel, true);
    if (Text* label = SpinResultText()) label->text = result;
}

void ButtonHandler::ClaimSpinResult() {
    // The label is the only place the result is kept: ShowSpinResult writes it, and the same text,
    // such as "X2", goes to the board here. Rewording the label would therefore change what the
    // board receives.
    const Text* label = SpinResultText();
    if (gameController) gameController->SuccessfulGiftOpen(label ? label->text : std::string());
    ShowPanel(spinRewardPanel, false);
    LeaveSpinPanel();
}

// The gift box stays closed until the next turn starts.
void ButtonHandler::CloseSpinPanel() {
    ShowPanel(spinPanel, false);
    LeaveSpinPanel();
}

void ButtonHandler::LeaveSpinPanel() {
    world().time.timeScale = 1.f;
    ShowPanel(isGameplayPanelActive ? gamePlayPanel : startPanel, true);
}

// Steps down from the card to the title to the label. Once one is missing, the rest of the walk
// stays null and so does the answer.
Text* ButtonHandler::SpinResultText() const {
    Transform* at = spinRewardPanel ? &spinRewardPanel->transform() : nullptr;
    for (const int child : {int{ResultCard}, int{ResultTitle}, int{ResultLabel}})
        at = at ? at->GetChild(child) : nullptr;
    return at ? at->gameObject().GetComponent<Text>() : nullptr;
}

// A panel a scene may leave out, or any panel of a hub on its own, is not there to show.
void ButtonHandler::ShowPanel(GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

int ButtonHandler::Level() const { return Prefs().GetInt(PrefKeys::level); }

// Lists what a hub over a board cannot do without. The offer, wheel and leaderboard panels are
// left out because the code that uses them here accepts null.
bool ButtonHandler::HasScreens() const {
    return playButton && pausePanel && startPanel && settingsPanel && gamePlayPanel &&
           gameOverPanel && levelCompletedPanel && upgradePanel &&
           upgradePanel->GetComponent<UpgradePanelController>() && startPanelController &&
           gamePlayPanelController && notEnoughMoneyObject && collectableImageTemplate;
}

void ButtonHandler::OpenInstagramPage() { StudioPage::Open(world()); }

void ButtonHandler::VibrateSoft() { Haptic().Soft(); }

void ButtonHandler::VibrateHard() { Haptic().Hard(); }

void ButtonHandler::VibrateThreeTimes() { Haptic().ThreeTimes(); }

void ButtonHandler::VibrateAType(HapticPattern pattern) { Haptic().Pattern(pattern); }

HapticFeedback ButtonHandler::Haptic() const { return {world().services.haptics, Prefs()}; }

PreferenceStore& ButtonHandler::Prefs() const {
    assert(world().services.prefs && "the hub needs the preference store");
    return *world().services.prefs;
}
