#include "progress/ButtonHandler.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <vector>

#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/attribution/Attribution.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/LauncherFPS.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelSliderController.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/BoardTimes.h"
#include "state/LevelScenes.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/SavedState.h"
#include "state/Wallet.h"

// The game is played with one finger: the input keeps a single pointer, so there is no
// multi-touch to switch off here.
void ButtonHandler::Awake() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    if (dontDestroyOnLoad) world().DontDestroyOnLoad(gameObject());
    world().time.targetFrameRate = 60;
    InitializeHaptics();
    ApplySettings();
    InitializePreferences();
    ShowPanel(leaderboardPanel, true);
    if (GameObject* board = world().FindWithTag("GameController"))
        gameController = board->GetComponent<GameController>();
    if (gameController && gameController->launcher)
        launcherFPS = gameController->launcher->GetComponent<LauncherFPS>();
    isGameplayPanelActive = false;
    levelCompleted = false;
}

void ButtonHandler::Start() {
    if (passLevel && (firstStart || showTapToStartAtEachLevel)) {
        DeactivatePlayButton();
        ShowPanel(startPanel, true);
    } else {
        ShowPanel(gamePlayPanel, true);
    }
    if (GameObject* banner = world().FindWithTag("BannerBackgroundCanvas"))
        if (Transform* backdrop = banner->transform().GetChild(0))
            backdrop->gameObject().SetActive(true);
}

// The late coins of the frame before reach the disk here, in one transaction.
void ButtonHandler::Update() { SaveLateCoins(); }

void ButtonHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ButtonHandler::InitializeHaptics() {
    if (Haptics* haptics = world().services.haptics) haptics->Initialize();
}

// Runs before the saved state exists, so a first start (no sound setting yet) plays at full
// volume.
void ButtonHandler::ApplySettings() {
    world().audioListener.volume = Prefs().GetString(PrefKeys::sound) == PrefKeys::disabled ? 0.f : 1.f;
}

// Creates the saved state or brings it up to the current version, then makes sure that every
// stored number the game counts on lies in its range, so nothing read later loops or overflows.
void ButtonHandler::InitializePreferences() {
    SavedState saved(Prefs());
    saved.CreateOrUpgrade();
    saved.RepairNumbers();
}

void ButtonHandler::VibrateSoft() { Vibrate(HapticPattern::SoftImpact, PlainVibration::Pop); }

void ButtonHandler::VibrateHard() { Vibrate(HapticPattern::HeavyImpact, PlainVibration::Peek); }

void ButtonHandler::VibrateThreeTimes() { Vibrate(HapticPattern::Failure, PlainVibration::Peek); }

void ButtonHandler::VibrateAType(HapticPattern pattern) {
    Vibrate(pattern, PlainVibration::Default);
}

bool ButtonHandler::VibrationEnabled() const {
    return Prefs().GetString(PrefKeys::vibration) == PrefKeys::enabled;
}

void ButtonHandler::Vibrate(HapticPattern impact, PlainVibration fallback) {
    Haptics* haptics = world().services.haptics;
    if (!haptics || !VibrationEnabled()) return;
    if (haptics->SupportsImpacts()) {
        haptics->PlayImpact(impact);
        return;
    }
    haptics->Vibrate(fallback);
}

// One volley. Showing the in-turn panel clears the turn's combo.
void ButtonHandler::StartGame() {
    ++volleyCount;
    GamePlayPanelController::collectedCollectableInLevel = 0;
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelStart(Level());
    ShowPanel(gamePlayPanel, true);
    ShowPanel(startPanel, false);
    ShowPanel(levelCompletedPanel, false);
    if (launcherFPS) launcherFPS->LaunchBalls();
    if (gameController) gameController->waitingForTurnEnd = true;
    DeactivatePlayButton();

    firstStart = false;
}

// The end of a turn, 0.05 s after its last ball is gone.
void ButtonHandler::ReplayLevel() {
    // Offer bonuses last one turn; cleared before the payout, so the income bonus never pays.
    Prefs().SetInt(PrefKeys::extraIncome, 0);
    Prefs().SetInt(PrefKeys::extraDamage, 0);
    Prefs().SetInt(PrefKeys::extraBall, 0);
    Prefs().Save();
    if (gameController) gameController->RefreshScene();
    if (launcherFPS) launcherFPS->firstBall = launcherFPS->Create().handle();
    if (GameObject* comboStart = ComboLabelChild()) CollectGem(*comboStart);
    StartCoroutine(ActivatePlayButton());
    if (RemoteVariables::use_level_based_gameplay) {
        ShowPanel(gamePlayPanel, false);
        if (gameController && !gameController->pyramidCompleted) ShowPanel(startPanel, true);
    } else {
        LevelCompleted();
    }
    const int count =
        RemoteVariables::use_level_based_gameplay ? Prefs().GetInt(PrefKeys::launchCount) : Level();
    const int frequency = RemoteVariables::popup_frequency;
    if (frequency != 0 && count != 0 && count % frequency == 0) StartCoroutine(PopupDelay());
}

// One more scoring ball: the label shows the turn's coins so far, one-turn income bonus included.
void ButtonHandler::Combo() {
    CountOnComboLabel(static_cast<long long>(Prefs().GetInt(PrefKeys::incomeLevel)) +
                      Prefs().GetInt(PrefKeys::extraIncome));
}

// After the payout the label counts on at the income level alone, so it ends at what the turn paid.
void ButtonHandler::CoinCombo(int volley) {
    if (volley > paidVolley) {
        Combo();
        return;
    }
    const int perCoin = Prefs().GetInt(PrefKeys::incomeLevel);
    if (volley == volleyCount) CountOnComboLabel(perCoin);
    Wallet(Prefs()).Earn(perCoin);
    SetCollectableTexts();
    lateCoinsUnsaved = true;
}

// A save that fails keeps its writes pending, and the next save retries them.
void ButtonHandler::SaveLateCoins() {
    if (!lateCoinsUnsaved) return;
    lateCoinsUnsaved = false;
    Prefs().Save();
}

void ButtonHandler::CountOnComboLabel(long long coinsPerBall) {
    GamePlayPanelController* panel = gamePlayPanelController;
    if (!panel) return;
    Text* label = panel->comboTextLabel;
    if (label) {
        if (Transform* decoration = label->transform().GetChild(0))
            decoration->gameObject().SetActive(true);
    }
    const int combo = ++panel->comboCount;
    if (!label) return;
    label->text = fmt::format("+{}", ClampToInt(combo * coinsPerBall));
    Transform& shown = label->transform();
    world()
        .tweens.Scale(shown, comboPulseScale, comboPulseTime)
        .SetEase(Ease::Linear)
        .OnComplete([this, &shown] {
            world().tweens.Scale(shown, 1.f, comboPulseTime).SetEase(Ease::Linear);
        });
}

GameObject* ButtonHandler::ComboLabelChild() const {
    GameObject* comboText = gamePlayPanelController ? gamePlayPanelController->comboText : nullptr;
    Transform* child = comboText ? comboText->transform().GetChild(0) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

Routine ButtonHandler::ActivatePlayButton() {
    if (!gameController) co_return;
    ResetVibrations();
    co_await WaitForSeconds(playButtonDelay);
    if (gameController->willChangePyramidShape) co_await WaitForSeconds(BoardTimes::growthTime);
    if (gameController->willCreateLock && !RemoteVariables::use_free_rows)
        co_await WaitForSeconds(PyramidController::lockDownTime);
    gameController->willChangePyramidShape = false;
    gameController->willCreateLock = false;
    SaveLateCoins();  // every coin credited so far is on disk when play is offered again
    ShowPanel(playButton, true);
    co_await WaitForSecondsRealtime(boardSaveDelay);
    SaveBoard();
}

void ButtonHandler::ResetVibrations() {
    if (!gameController || !gameController->pyramid) return;
    for (Transform* row : gameController->pyramid->transform().Children())
        if (auto* rowController = row->gameObject().GetComponent<RowController>())
            rowController->ResetVibration();
}

void ButtonHandler::SaveBoard() {
    PyramidController* pyramid = gameController->pyramidController;
    if (!pyramid) return;
    if (RemoteVariables::use_level_based_gameplay) {
        pyramid->SaveCubesSituationLevelVersion();
    } else {
        pyramid->SaveCubesSituation();
    }
}

void ButtonHandler::NewLineUnlocked() { GrowCounter(PrefKeys::endlessBoard.totalRowNumber, 2); }

PreferenceStore& ButtonHandler::Prefs() const {
    assert(world().services.prefs && "the hub needs the preference store");
    return *world().services.prefs;
}

void ButtonHandler::OnApplicationPause(bool paused) {
    if (paused && world().time.timeScale != 0.f) PauseGame();
}

void ButtonHandler::DeactivatePlayButton() { ShowPanel(playButton, false); }

// The pause panel itself stops time and mutes the sound while it is shown.
void ButtonHandler::PauseGame() {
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
    if (!passLevel) return;
    const int scenes = world().scenes.sceneCountInBuildSettings();
    if (LevelScenes::Count(scenes) <= 0) return;
    world().scenes.LoadScene(LevelScenes::NameFor(Prefs().GetInt(PrefKeys::level, 1), scenes));
}

void ButtonHandler::RestartGame() {
    GamePlayPanelController::collectedCollectableInLevel = 0;
    world().scenes.LoadScene(world().scenes.activeScene().name);
    ShowPanel(gamePlayPanel, true);
    ShowPanel(gameOverPanel, false);
}

void ButtonHandler::OpenSettings() {
    Input* input = Input::Of(world());
    GameObject* pressed = input ? input->eventSystem().currentSelectedGameObject() : nullptr;
    Transform* parent = pressed ? pressed->transform().parent() : nullptr;
    Transform* panel = parent ? parent->parent() : nullptr;
    if (!panel) return;
    lastPanel = &panel->gameObject();
    lastPanel->SetActive(false);
    ShowPanel(settingsPanel, true);
}

void ButtonHandler::Back() {
    ShowPanel(settingsPanel, false);
    ShowPanel(lastPanel, true);
}

void ButtonHandler::LevelCompleted() {
    const int level = Level();
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelComplete(level);
    ShowPanel(gamePlayPanel, false);
    ShowPanel(startPanel, true);
    Wallet(Prefs()).Earn(GamePlayPanelController::collectedCollectableInLevel);
    GamePlayPanelController::collectedCollectableInLevel = 0;
    Prefs().SetInt(PrefKeys::level, AddClamped(level, 1));
    Prefs().Save();
    TrackAttribution(level);
}

void ButtonHandler::LevelCompletedLevelVersion() {
    const int level = Level();
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelComplete(level);
    Prefs().SetInt(PrefKeys::level, AddClamped(level, 1));
    Prefs().Save();
    ShowPanel(gamePlayPanel, false);
    ShowPanel(levelCompletedPanel, true);
    PlayLevelCompletedSound();
    TrackAttribution(level);
}

// The board's sound sits on its controller object, under the name the board scene gives it.
void ButtonHandler::PlayLevelCompletedSound() {
    Transform* sound =
        gameController ? gameController->transform().Find("LevelCompletedSound") : nullptr;
    if (auto* source = sound ? sound->gameObject().GetComponent<AudioSource>() : nullptr)
        source->Play();
}

void ButtonHandler::GameOver() {
    if (!gamePlayPanel || !gamePlayPanel->activeSelf()) return;
    if (AnalyticsLog* analytics = world().services.analytics) analytics->LevelFail(Level());
    LevelSliderController::value = 0.f;
    ShowPanel(gameOverPanel, true);
    ShowPanel(gamePlayPanel, false);
}

void ButtonHandler::RefreshUpgradePanel() {
    if (auto* panel = upgradePanel ? upgradePanel->GetComponent<UpgradePanelController>() : nullptr)
        panel->SetScreen();
}

Routine ButtonHandler::PopupDelay() {
    co_await WaitForSecondsRealtime(RemoteVariables::pop_up_delay);
    if (startPanel && startPanel->activeInHierarchy()) GenerateNewPopupOffer();
}

const char* ButtonHandler::AttributionToken(int completedLevel) {
    switch (completedLevel) {
        case 10:
            return "wb3kzt";
        case 20:
            return "p7rj2e";
        case 30:
            return "hx9tar";
        case 40:
            return "ce5wdn";
        case 50:
            return "gu4ylc";
        default:
            return nullptr;
    }
}

void ButtonHandler::TrackAttribution(int completedLevel) {
    if (const char* token = AttributionToken(completedLevel))
        Attribution(world().services.analytics).TrackEvent(token);
}

// Coins and progress.

void ButtonHandler::CollectGem(GameObject& collectedGem) {
    const glm::vec3 from = collectedGem.transform().position();
    for (int coin = 0; coin < coinFlightCount; ++coin) FlyCoin(from);
    const int combo = gamePlayPanelController ? gamePlayPanelController->comboCount : 0;
    Wallet(Prefs()).Earn(static_cast<long long>(combo) * Prefs().GetInt(PrefKeys::incomeLevel));
    paidVolley = volleyCount;
    Prefs().Save();
    if (startPanelController) startPanelController->SetCollectableText();
}

// Out to a random point near the start, then into the coin icon of the in-turn panel; real time,
// so the coins land even behind a paused game.
void ButtonHandler::FlyCoin(const glm::vec3& from) {
    if (!collectableImageTemplate) return;
    GameObject& coin = world().Instantiate(collectableImageTemplate, from,
                                           glm::quat(1.f, 0.f, 0.f, 0.f), &transform());
    coin.transform().localScale = glm::vec3(coinFlightScale);
    const glm::vec3 spread{world().random.Range(-coinSpread, coinSpread),
                           world().random.Range(-coinSpread, coinSpread), 0.f};
    Handle<GameObject> flying = coin.handle();
    world()
        .tweens.Move(coin.transform(), coin.transform().position() + spread, coinSpreadTime)
        .SetRealTime()
        .OnComplete([this, flying] {
            if (!flying) return;
            world()
                .tweens.Move(flying->transform(), CoinIconPosition(), coinArrivalTime)
                .SetRealTime()
                .OnComplete([this, flying] {
                    if (flying) world().Destroy(flying.Get());
                    CoinArrived();
                });
        });
}

glm::vec3 ButtonHandler::CoinIconPosition() const {
    Transform* topBar = gamePlayPanel ? gamePlayPanel->transform().GetChild(0) : nullptr;
    Transform* counter = topBar ? topBar->GetChild(0) : nullptr;
    Transform* icon = counter ? counter->GetChild(1) : nullptr;
    return icon ? icon->position() : transform().position();
}

void ButtonHandler::CoinArrived() {
    if (!RemoteVariables::use_level_based_gameplay || levelCompleted) return;
    if (!gameController || !gameController->pyramidCompleted) return;
    levelCompleted = true;
    LevelCompletedLevelVersion();
}

void ButtonHandler::NewPyramidUnlocked() {
    GrowCounter(PrefKeys::levelBoard.totalRowNumber, BoardGeometry::rowCount);
}

// The leaderboard height grows with the pyramid; passing the opponent right above moves the
// player up a rank.
void ButtonHandler::GrowCounter(const char* key, int growth) {
    const int counter = AddClamped(Prefs().GetInt(key, BoardGeometry::startRowCount), growth);
    Prefs().SetInt(key, counter);
    if (AnalyticsLog* analytics = world().services.analytics)
        analytics->Event("Unlocked_Row_Number", counter);
    PassOpponents(Prefs().GetInt(key, BoardGeometry::startRowCount));
    Prefs().Save();
}

// A player below the shown five meets a new opponent one metre above, and the passed one drops to
// the last entry.
void ButtonHandler::PassOpponents(int height) {
    const int rank = Prefs().GetInt(PrefKeys::playerRank, 10);
    std::vector<int> meters = Prefs().GetIntArray(PrefKeys::opponentsMeters);
    if (meters.size() < 5) return;
    if (rank >= 2 && rank <= 5 && height > meters[rank - 2]) IncreaseOpponentHeights();
    if (rank < 6 || height <= meters[3]) return;
    Prefs().SetIntArray(PrefKeys::opponentsMeters,
                        {meters[0], meters[1], meters[2], AddClamped(height, 1), meters[3]});
    IncreaseOpponentHeights();
}

void ButtonHandler::SetCollectableTexts() {
    if (gamePlayPanelController) gamePlayPanelController->SetCollectableText();
    if (startPanelController) startPanelController->SetCollectableText();
}

void ButtonHandler::FillProgressSlider(float perLevel) {
    if (!progressSlider) return;
    const int level = Level();
    const int character = Prefs().GetInt(PrefKeys::currentCharacter);
    if (character < 0 || character >= static_cast<int>(progressSliderImages.size())) {
        progressSlider->SetActive(false);
        return;
    }
    const float step = 1.f / perLevel;
    float target = step * std::fmod(static_cast<float>(level), perLevel);
    if (target == 0.f) target = 1.f;
    Transform* fill = progressSlider->transform().GetChild(0);
    Image* image = fill ? fill->gameObject().GetComponent<Image>() : nullptr;
    Transform* label = fill ? fill->GetChild(0) : nullptr;
    Text* percentage = label ? label->gameObject().GetComponent<Text>() : nullptr;
    if (!image) return;
    image->fillAmount = target - step;
    image->sprite = progressSliderImages[character];
    if (target < 1.f) {
        if (percentage) percentage->text = fmt::format("%{}", static_cast<int>(target * 100.f));
    } else {
        if (percentage) percentage->text = "UNLOCKED";
        Prefs().SetInt(PrefKeys::currentCharacter, AddClamped(character, 1));
    }
    StartCoroutine(FillImage(target));
}

Routine ButtonHandler::FillImage(float targetFill) {
    Transform* fill = progressSlider ? progressSlider->transform().GetChild(0) : nullptr;
    Handle<Image> image = HandleOf(fill ? fill->gameObject().GetComponent<Image>() : nullptr);
    if (!image) co_return;
    float amount = image->fillAmount;
    while (amount < targetFill && image) {
        amount += fillStep;
        image->fillAmount = amount;
        co_await WaitForSeconds(fillStepTime);
    }
}

// Rewarded upgrades.

void ButtonHandler::ClaimBallCountButtonRewarded() { ClaimRewarded("Ball_Count_Button_RW"); }
void ButtonHandler::ClaimBallDamageButtonRewarded() { ClaimRewarded("Ball_Damage_Button_RW"); }
void ButtonHandler::ClaimIncomeButtonRewarded() { ClaimRewarded("Income_Button_RW"); }

void ButtonHandler::ClaimRewarded(const char* rewardType) { claimedRewardType = rewardType; }

void ButtonHandler::GiveBallCountButtonReward() {
    GiveButtonReward(PrefKeys::ballCountRWUpgrade, PrefKeys::ballCountLevel);
}
void ButtonHandler::GiveBallDamageButtonReward() {
    GiveButtonReward(PrefKeys::ballDamageRWUpgrade, PrefKeys::ballDamageLevel);
}
void ButtonHandler::GiveIncomeButtonReward() {
    GiveButtonReward(PrefKeys::incomeRWUpgrade, PrefKeys::incomeLevel);
}

void ButtonHandler::GiveButtonReward(const char* freeFlagKey, const char* levelKey) {
    Prefs().SetBool(freeFlagKey, true);
    Prefs().SetInt(levelKey, AddClamped(Prefs().GetInt(levelKey), 1));
    Prefs().Save();
    RefreshUpgradePanel();
}

void ButtonHandler::ShowPanel(GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

int ButtonHandler::Level() const { return Prefs().GetInt(PrefKeys::level); }
