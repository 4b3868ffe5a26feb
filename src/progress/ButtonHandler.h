#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/haptics/Haptics.h"
#include "state/ShortNumber.h"

class GameController;
class LauncherFPS;
class GameObject;
class GamePlayPanelController;
class Image;
class PreferenceStore;
class StartPanelController;

// The hub of the board scene, a single instance: the way the board, the buttons and the services
// reach the saved state, the settings, the number format and the haptics.
class ButtonHandler : public Component {
public:
    static inline ButtonHandler* instance = nullptr;

    GameController* gameController = nullptr;  // the board of this scene, found at creation

    LauncherFPS* launcherFPS = nullptr;  // found at creation
    void StartGame();
    void ReplayLevel();
    void Combo();
    // One more scoring ball: the coin burst of a bottom ball that fell during that volley. A
    // bottom ball bursts up to half a second after it stopped keeping the turn open, so its coin
    // may land after its turn was paid: it is then credited at once, at the income level, and
    // counted on the combo label while that turn's combo still shows. A coin of an earlier turn
    // is credited without touching the running turn's combo.
    void CoinCombo(int volley);

    // Volleys started by this hub, and the last one whose combo CollectGem paid.
    int volleyCount = 0;
    int paidVolley = 0;

    // The panel hidden when the settings opened, shown again when they close.
    GameObject* lastPanel = nullptr;
    // True from program start until the first volley: the start panel greets a new run.
    static inline bool firstStart = true;

    // Set in the scene.
    GameObject* playButton = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* startPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* gamePlayPanel = nullptr;
    GameObject* gameOverPanel = nullptr;
    GameObject* levelCompletedPanel = nullptr;
    // Child 0 carries the fill image, whose child 0 carries the percentage label.
    GameObject* progressSlider = nullptr;
    std::vector<std::string> progressSliderImages;  // one sprite per unlockable reward
    Prefab collectableImageTemplate;                // one flying coin
    GameObject* upgradePanel = nullptr;
    GameObject* spinPanel = nullptr;
    GameObject* spinRewardPanel = nullptr;
    GameObject* popupPanel = nullptr;
    GameObject* leaderboardPanel = nullptr;
    StartPanelController* startPanelController = nullptr;
    GamePlayPanelController* gamePlayPanelController = nullptr;
    // Off in the level scenes: each scene's hub must hold that scene's board and panels, which a
    // surviving hub would lose at the first scene load.
    bool dontDestroyOnLoad = false;
    bool passLevel = true;  // false: retry-only, the next level never loads
    bool activateCollectable = true;
    bool showTapToStartAtEachLevel = false;
    bool isGameplayPanelActive = false;  // where the bonus wheel returns to
    bool levelCompleted = false;  // the level-mode completion latch: six coins, one completion
    GameObject* noAdsAvailableObject = nullptr;
    GameObject* notEnoughMoneyObject = nullptr;  // flashed when a lock is too expensive
    GameObject* tutorialPanel = nullptr;
    // The reward a claim asked an advert for: the one the watched advert grants.
    std::string claimedRewardType;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void DeactivatePlayButton();
    void PauseGame();
    void ResumeGame();
    void LoadNextLevel();
    void RestartGame();
    // The settings button sits two levels below the panel it hides.
    void OpenSettings();
    void Back();
    void LevelCompleted();
    void LevelCompletedLevelVersion();
    void GameOver();
    void RefreshUpgradePanel();

    // Six coins fly from collectedGem to the coin counter on real time; the turn's combo is paid
    // at once, at the income level alone, and saved, so the pay is on disk before the play button
    // is back.
    void CollectGem(GameObject& collectedGem);
    // The level-mode pyramid is complete: the leaderboard height grows by a whole pyramid.
    void NewPyramidUnlocked();
    void SetCollectableTexts();
    void FillProgressSlider(float perLevel);

    // Rewarded adverts of the upgrade buttons: the claim asks for the advert, the grant gives the
    // level once it was watched.
    void ClaimBallCountButtonRewarded();
    void ClaimBallDamageButtonRewarded();
    void ClaimIncomeButtonRewarded();
    void GiveBallCountButtonReward();
    void GiveBallDamageButtonReward();
    void GiveIncomeButtonReward();
    // The game makes no offers: no popup opens.
    void GenerateNewPopupOffer() {}

    // The short number format, under the name the game's screens know it by.
    static std::string ConvertNumberToString(int number) { return ShortNumber(number); }

    // Each acts only while the vibration setting is stored as enabled, exactly.
    void VibrateSoft();
    void VibrateHard();
    void VibrateThreeTimes();
    void VibrateAType(HapticPattern pattern);

    // Re-arms the play button once the board has settled: after the first build of the board and
    // after every turn. Waits for a growth and a lock drop in progress, then saves the board.
    Routine ActivatePlayButton();
    // Every row may buzz again on its first hit of the next turn.
    void ResetVibrations();
    // The endless pyramid has grown by its two new rows.
    void NewLineUnlocked();

private:
    static constexpr float playButtonDelay = 0.05f;
    // Real time: the board is saved even while the game is paused.
    static constexpr float boardSaveDelay = 0.1f;

    // Completed levels that the attribution partner hears of.
    static const char* AttributionToken(int completedLevel);
    static constexpr float comboPulseScale = 1.25f;
    static constexpr float comboPulseTime = 0.05f;
    static constexpr int coinFlightCount = 6;
    static constexpr float coinFlightScale = 0.3f;
    static constexpr float coinSpread = 75.f;  // canvas pixels each way around the start
    static constexpr float coinSpreadTime = 0.75f;
    static constexpr float coinArrivalTime = 0.25f;
    static constexpr float fillStep = 0.01f;
    static constexpr float fillStepTime = 0.025f;

    // Coins credited after the payout and not saved yet. A turn of many balls bursts hundreds of
    // late coins within half a second, so they are saved once a frame rather than once a coin.
    bool lateCoinsUnsaved = false;

    Routine PopupDelay();
    // One more ball on the combo label, at that many coins a ball, with its pulse.
    void CountOnComboLabel(long long coinsPerBall);
    void SaveLateCoins();
    // Child 0 of the in-turn panel's combo object: where the turn's coins fly from.
    GameObject* ComboLabelChild() const;
    Routine FillImage(float targetFill);
    void FlyCoin(const glm::vec3& from);
    void CoinArrived();
    // Child 1 of child 0 of child 0 of the in-turn panel: the icon of its coin counter.
    glm::vec3 CoinIconPosition() const;
    // The opponents do not answer a rank change: their heights stay as saved.
    void IncreaseOpponentHeights() {}
    void GrowCounter(const char* key, int growth);
    void PassOpponents(int height);
    void ClaimRewarded(const char* rewardType);
    void GiveButtonReward(const char* freeFlagKey, const char* levelKey);
    void TrackAttribution(int completedLevel);
    void PlayLevelCompletedSound();
    void ShowPanel(GameObject* panel, bool shown);
    int Level() const;

    void InitializeHaptics();
    void ApplySettings();
    void InitializePreferences();
    void SaveBoard();

    bool VibrationEnabled() const;
    void Vibrate(HapticPattern impact, PlainVibration fallback);
    PreferenceStore& Prefs() const;
};
