#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/haptics/Haptics.h"
#include "state/ShortNumber.h"

class AudioSource;
class CompletionBanner;
class GameController;
class LauncherFPS;
class GameObject;
class GamePlayPanelController;
class GrowthCounters;
class HapticFeedback;
class LeaderboardTutorial;
class PreferenceStore;
class StartPanelController;
class Text;
class TurnCoins;
class VirtualCamera;
struct HubGrants;

// The hub of the board scene, a single instance: it runs the turns and the level flow and shows
// the panels. The board, the buttons and the services reach the game through it, under the
// operation names they know; the turn's coins, the growth, the rewards and the haptics each keep
// their work in a class of their own.
class ButtonHandler : public Component {
public:
    static inline ButtonHandler* instance = nullptr;
    ButtonHandler();
    ~ButtonHandler() override;
    // The banner's canvas, where a scene has one, carries the backdrop behind the banner as its
    // child 0, shown at the scene's start.
    enum BannerChild { BannerBackdrop = 0 };

    GameController* gameController = nullptr;  // the board of this scene, found at creation

    LauncherFPS* launcherFPS = nullptr;  // found at creation
    void StartGame();
    void ReplayLevel();
    // One more scoring ball of the running turn, on the combo label.
    void Combo();
    // One more scoring ball: the coin burst of a bottom ball that fell during that volley, which
    // may land after its turn was paid (TurnCoins).
    void CoinCombo(int volley);

    int volleyCount = 0;  // volleys started by this hub

    // The panel hidden when the settings opened, shown again when they close.
    GameObject* lastPanel = nullptr;
    // True from program start until the first volley: the start panel greets a new run.
    static inline bool firstStart = true;

    // Set in the scene: the screens the turns are played on. A hub over a board has every one
    // (checked at creation); a hub on its own, without a board, may have none and then shows none.
    GameObject* playButton = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* startPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* gamePlayPanel = nullptr;
    GameObject* gameOverPanel = nullptr;
    GameObject* levelCompletedPanel = nullptr;
    GameObject* upgradePanel = nullptr;
    StartPanelController* startPanelController = nullptr;
    GamePlayPanelController* gamePlayPanelController = nullptr;
    GameObject* notEnoughMoneyObject = nullptr;  // flashed when a lock is too expensive
    Prefab collectableImageTemplate;             // one flying coin
    // Where flying coins travel: under the cards, so that nothing crosses a card's text. The hub
    // itself when the scene sets none.
    Transform* coinFlightLayer = nullptr;
    AudioSource* coinCountSound = nullptr;         // a paid coin lands in the counter; none: silent
    CompletionBanner* completionBanner = nullptr;  // an endless pyramid complete; none: nothing
    // Set in the scene: the store review prompt, cloned once per installation (ReviewPrompt).
    Prefab reviewManager;

    // Set in the scene where it has them: the hub shows and hides each only where it is set.
    GameObject* spinPanel = nullptr;
    GameObject* spinRewardPanel = nullptr;
    GameObject* popupPanel = nullptr;
    GameObject* leaderboardPanel = nullptr;
    GameObject* tutorialPanel = nullptr;
    GameObject* noAdsAvailableObject = nullptr;
    // The play button's StartShootButtonController: while it is held, taps on locks are ignored.
    GameObject* startPlayButton = nullptr;
    // The unlock progress slider: nothing in the game's own flow fills it, and FillProgressSlider
    // does nothing without it.
    GameObject* progressSlider = nullptr;
    std::vector<std::string> progressSliderImages;  // one sprite per unlockable reward

    // Off in the level scenes: each scene's hub must hold that scene's board and panels, which a
    // surviving hub would lose at the first scene load.
    bool dontDestroyOnLoad = false;
    bool passLevel = true;  // false: retry-only, the next level never loads
    bool activateCollectable = true;
    bool showTapToStartAtEachLevel = false;
    bool isGameplayPanelActive = false;  // where the bonus wheel returns to
    bool levelCompleted = false;  // the level-mode completion latch: six coins, one completion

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
    // Hides the panel that the pressed settings button sits settingsButtonDepth levels below.
    void OpenSettings();
    static constexpr int settingsButtonDepth = 2;
    // The panel the button just pressed sits settingsButtonDepth levels below, if it has one.
    GameObject* PressedButtonPanel() const;
    void Back();
    void LevelCompleted();
    void LevelCompletedLevelVersion();
    void GameOver();
    void RefreshUpgradePanel();

    // The turn's pay: six coins fly from collectedGem to the coin counter (TurnCoins).
    void CollectGem(GameObject& collectedGem);
    // The level-mode pyramid is complete: the leaderboard height grows by a whole pyramid.
    void NewPyramidUnlocked();
    void SetCollectableTexts();
    // The unlock progress slider, at perLevel levels a reward (ProgressSlider).
    void FillProgressSlider(float perLevel);

    // A reward paid for with an advert: a claim records its type (and a bonus its amount) with
    // the advertising policy and asks it for a rewarded advert with the level being played; when
    // the advert ends the policy calls GiveReward, which grants what the claim asked for if the
    // advert was watched to the end, by the first row of the RewardTable that answers the type.
    // A grant leaves the claim recorded.
    void ClaimRewarded(const char* rewardType);
    void GiveReward(bool completed);
    // The free level of an upgrade button (state/Upgrades).
    void ClaimIncomeButtonRewarded();
    void ClaimBallCountButtonRewarded();
    void ClaimBallDamageButtonRewarded();
    // A one-turn bonus of the offer popup: powerType is an offer kind's reward type (OfferTable).
    void ClaimExtraRewarded(const std::string& powerType, int extraAmount);
    // Opens the advert lock the launcher remembers.
    void ClaimOpenRowRewarded();

    // The offer popup (PopupController) over the start panel, and the way back.
    void GenerateNewPopupOffer();
    // The offer the player declined last, from the side offer button.
    void ShowLastPopupOffer();
    void ClosePopupPanel();

    // The bonus wheel: a tapped gift box opens it between turns and freezes game time; a spin
    // paid with an advert (or a free one) turns it, its result panel shows the multiplier, and
    // claiming the result opens the gift box with it. Claiming or declining goes back to the
    // panel the wheel was opened from, with time running again.
    void OpenSpinPanel();
    void ClaimSpinRewarded();
    void GiveFreeSpin() { GiveSpinReward(); }
    void ShowSpinResult(const std::string& result);
    void ClaimSpinResult();
    void CloseSpinPanel();
    // The result label is child ResultLabel of child ResultTitle of child ResultCard of the result
    // panel.
    enum SpinRewardPanelChild { ResultCard = 0 };
    enum SpinRewardCardChild { ResultTitle = 0 };
    enum SpinRewardTitleChild { ResultIcon = 0, ResultLabel = 1 };
    // Null without a result panel.
    Text* SpinResultText() const;
    // An offer popup is due and waits for its delay.
    bool OfferPending() const { return popupDelay.IsRunning(); }

    // The studio page button: the studio's page in the photo-sharing app (StudioPage).
    void OpenInstagramPage();

    // The short number format, under the name the game's screens know it by.
    static std::string ConvertNumberToString(int number) { return ShortNumber(number); }

    // Each acts only while the vibration setting is stored as enabled, exactly (HapticFeedback).
    void VibrateSoft();
    void VibrateHard();
    void VibrateThreeTimes();
    void VibrateAType(HapticPattern pattern);

    // The leaderboard (LeaderboardScreens, LeaderboardClimb): its panel, opened from a menu by a
    // button two levels below the menu, an opponent's replay in place of the board, and the
    // player's rank, which the growth moves up and a passing opponent pushes back.
    GameObject* leaderboardGameplayPanel = nullptr;  // set in the scene
    VirtualCamera* normalCamera = nullptr;           // set in the scene: the board's
    VirtualCamera* leaderBoardCamera = nullptr;      // set in the scene: the replays'
    RoutineHandle leadboardCounter;                  // the push-down waiting, if one is
    void OpenLeaderboard();
    void CloseLeaderboardPanel();
    void OpenLeaderboardGameplay(int selection, const std::string& name, int rank, int meter);
    void CloseLeaderboardGameplay();
    void IncreaseOpponentHeights();

    // The leaderboard tutorial's two buttons (LeaderboardTutorial): the leaderboard, then the best
    // player's replay.
    void TutorialFirstPartCompleted();
    void TutorialSecondPartCompleted();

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

    Routine PopupDelay();
    void PlayLevelCompletedSound();
    void ShowPanel(GameObject* panel, bool shown);

    // The grants of the RewardTable's rows. "ExtraBall", "ExtraIncome" or "ExtraDamage" holds
    // the bonus until the end of the turn, unsaved: a bonus lost with the app is no loss.
    void GiveExtraPowerReward(const std::string& powerType, int extraAmount, int level);
    void GiveRowReward();
    void GiveSpinReward();
    // The panel the wheel goes back to, with time running again.
    void LeaveSpinPanel();
    // What the RewardTable's rows grant through.
    HubGrants Grants();
    // In level mode the first coin to land after the pyramid was completed completes the level,
    // once.
    void CoinLanded();
    int Level() const;

    void ApplySettings();
    void InitializePreferences();
    void SaveBoard();

    HapticFeedback Haptic() const;
    GrowthCounters Growth();
    PreferenceStore& Prefs() const;
    bool HasScreens() const;

    std::unique_ptr<TurnCoins> coins;
    RoutineHandle popupDelay;
    std::unique_ptr<LeaderboardTutorial> tutorial;
};
