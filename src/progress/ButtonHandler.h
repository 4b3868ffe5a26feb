#pragma once

#include <string>

#include "board/PyramidController.h"
#include "platform/core/Component.h"
#include "platform/haptics/Haptics.h"

class GameController;
class PreferenceStore;

// The hub of the board scene, a single instance: the way the board, the buttons and the services
// reach the saved state, the settings, the number format and the haptics.
class ButtonHandler : public Component {
public:
    static inline ButtonHandler* instance = nullptr;

    // Scene settings. The coin key must stay "Collectable": the upgrade panel uses it directly.
    std::string collectableNameInPreferences = "Collectable";
    std::string pointNameInPreferences = "Point";

    GameController* gameController = nullptr;  // the board of this scene, found at creation

    void Awake() override;
    void OnDestroy() override;

    // 1500 → "1.5K", 2000000 → "2M": one decimal, ".0" dropped, always a "." separator so that
    // every machine shows the same.
    static std::string ConvertNumberToString(int number);

    // Each acts only while "Vibration" is "Enabled", exactly.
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
    // Both rows of a growth, from the start of the first to the values of the second.
    static constexpr float pyramidReshapeTime =
        (2 * PyramidController::PyramidMaxRowCount - 1) * PyramidController::cubeRisingTime + 0.5f;
    // Real time: the board is saved even while the game is paused.
    static constexpr float boardSaveDelay = 0.1f;

    void InitializeHaptics();
    void ApplySettings();
    void InitializePreferences();
    void CreateFirstState();
    void CreateBoardAndEconomyState();
    void CreateLevelModeState();
    void WriteVersion(float version);
    void SaveBoard();

    bool VibrationEnabled() const;
    void Vibrate(HapticPattern impact, PlainVibration fallback);
    PreferenceStore& Prefs() const;
};
