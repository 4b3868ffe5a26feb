#include "progress/ButtonHandler.h"

#include <cassert>
#include <vector>

#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/GameController.h"
#include "services/RemoteVariables.h"

// First board of a new player, entry by entry from the apex: the three open top rows, rows 4 and 5
// to break, rows 6 and 7 under locks.
static const std::vector<bool> firstLockedCubes{
    false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, true,  true,  true,  true,  true,
    true,  true,  true,  true,  true,  true,  true,  true,
};
static const std::vector<int> firstCurrentPowers{
    0, 0, 0,  0,  0,  0,  4, 12, 12, 4,   5,   20,  30, 20,
    5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7,
};
static const std::vector<int> firstStartPowers{
    1, 1, 1,  1,  1,  1,  4, 12, 12, 4,   5,   20,  30, 20,
    5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7,
};
static const std::vector<int> firstOpponentsMeters{602, 521, 478, 9, 5};

void ButtonHandler::Awake() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    InitializeHaptics();
    ApplySettings();
    InitializePreferences();
    if (GameObject* board = world().FindWithTag("GameController"))
        gameController = board->GetComponent<GameController>();
}

void ButtonHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ButtonHandler::InitializeHaptics() {
    if (Haptics* haptics = world().services.haptics) haptics->Initialize();
}

// Runs before the saved state exists, so a first start (no "Sound" yet) plays at full volume.
void ButtonHandler::ApplySettings() {
    AudioListener::volume = Prefs().GetString("Sound") == "Disabled" ? 0.f : 1.f;
}

// Each layout version adds what it introduced. The stored version is read once, so a fresh
// install runs every step; float comparisons, so a stored 1.1 does not pass "below 1.1".
void ButtonHandler::InitializePreferences() {
    const float version = Prefs().GetFloat("Version", 0.f);
    if (version < 1.f) CreateFirstState();
    if (version < 1.1f) CreateBoardAndEconomyState();
    if (version < 1.2f) WriteVersion(1.2f);
    if (version < 1.3f) CreateLevelModeState();
}

void ButtonHandler::CreateFirstState() {
    PreferenceStore& prefs = Prefs();
    prefs.SetInt(collectableNameInPreferences, 0);
    prefs.SetInt(pointNameInPreferences, 0);
    prefs.SetInt("Level", 1);
    prefs.SetString("Vibration", "Enabled");
    prefs.SetInt("HighestScore", 0);
    prefs.SetInt("BallCountLevel", 1);
    prefs.SetInt("BallDamageLevel", 1);
    prefs.SetInt("IncomeLevel", 1);
    WriteVersion(1.f);
}

void ButtonHandler::CreateBoardAndEconomyState() {
    PreferenceStore& prefs = Prefs();
    prefs.SetString("Sound", "Enabled");
    prefs.SetInt("TotalRowNumber", PyramidController::PyramidStartRowCount);
    prefs.SetBoolArray("LockedCubes", firstLockedCubes);
    prefs.SetIntArray("CubeCurrentPowers", firstCurrentPowers);
    prefs.SetIntArray("CubeStartPowers", firstStartPowers);
    prefs.SetBool("BallCountRWUpgrade", true);
    prefs.SetBool("IncomeRWUpgrade", true);
    prefs.SetBool("BallDamageRWUpgrade", true);
    prefs.SetInt("ExtraIncome", 0);
    prefs.SetInt("ExtraDamage", 0);
    prefs.SetInt("ExtraBall", 0);
    prefs.SetInt("LastOfferedPopupCode", -1);
    prefs.SetInt("LastOfferedPopupPower", 0);
    prefs.SetInt("PlayerRank", 100);
    prefs.SetIntArray("OpponentsMeters", firstOpponentsMeters);
    prefs.SetInt("PreviousPlayerRank", 101);
    prefs.SetBool("AppRaterShown", false);
    WriteVersion(1.1f);
}

void ButtonHandler::CreateLevelModeState() {
    PreferenceStore& prefs = Prefs();
    prefs.SetInt("TotalRowNumberLevelVersion", PyramidController::PyramidStartRowCount);
    prefs.SetIntArray("CubeCurrentPowersLevelVersion", firstCurrentPowers);
    prefs.SetIntArray("CubeStartPowersLevelVersion", firstStartPowers);
    prefs.SetBool("CubePowersSaved", false);
    prefs.SetBool("IsLeaderboardTutorialShown", false);
    prefs.SetInt("LaunchCount", 0);
    WriteVersion(1.3f);
}

void ButtonHandler::WriteVersion(float version) {
    Prefs().SetFloat("Version", version);
    Prefs().Save();
}

// Rounds the one decimal with halves away from zero (1250 → "1.3K") on exact integers: a binary
// float would round some halves down.
std::string ButtonHandler::ConvertNumberToString(int number) {
    long long divisor = 0;
    const char* suffix = "";
    if (number >= 1'000'000'000) {
        divisor = 1'000'000'000;
        suffix = "B";
    } else if (number >= 1'000'000) {
        divisor = 1'000'000;
        suffix = "M";
    } else if (number >= 1000) {
        divisor = 1000;
        suffix = "K";
    } else {
        return std::to_string(number);
    }
    const long long tenths = (number + divisor / 20) / (divisor / 10);
    const std::string whole = std::to_string(tenths / 10);
    if (tenths % 10 == 0) return whole + suffix;
    return whole + "." + std::to_string(tenths % 10) + suffix;
}

void ButtonHandler::VibrateSoft() {
    Vibrate(HapticPattern::SoftImpact, PlainVibration::Pop);
}

void ButtonHandler::VibrateHard() {
    Vibrate(HapticPattern::HeavyImpact, PlainVibration::Peek);
}

void ButtonHandler::VibrateThreeTimes() {
    Vibrate(HapticPattern::Failure, PlainVibration::Peek);
}

void ButtonHandler::VibrateAType(HapticPattern pattern) {
    Vibrate(pattern, PlainVibration::Default);
}

bool ButtonHandler::VibrationEnabled() const {
    return Prefs().GetString("Vibration") == "Enabled";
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

Routine ButtonHandler::ActivatePlayButton() {
    if (!gameController) co_return;
    ResetVibrations();
    co_await WaitForSeconds(playButtonDelay);
    if (gameController->willChangePyramidShape) co_await WaitForSeconds(pyramidReshapeTime);
    if (gameController->willCreateLock && !RemoteVariables::use_free_rows)
        co_await WaitForSeconds(PyramidController::lockDownTime);
    gameController->willChangePyramidShape = false;
    gameController->willCreateLock = false;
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

// The opponents the player passes by growing come with the leaderboard.
void ButtonHandler::NewLineUnlocked() {
    const int totalRows = PyramidController::AddClamped(
        Prefs().GetInt("TotalRowNumber", PyramidController::PyramidStartRowCount), 2);
    Prefs().SetInt("TotalRowNumber", totalRows);
    if (AnalyticsLog* analytics = world().services.analytics)
        analytics->Event("Unlocked_Row_Number", totalRows);
    Prefs().Save();
}

PreferenceStore& ButtonHandler::Prefs() const {
    assert(world().services.prefs && "the hub needs the preference store");
    return *world().services.prefs;
}
