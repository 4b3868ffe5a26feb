#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/haptics/Haptics.h"

class PreferenceStore;

// The hub of the board scene, a single instance: the way the board, the buttons and the services
// reach the saved state, the settings, the number format and the haptics.
class ButtonHandler : public Component {
  public:
    static inline ButtonHandler* instance = nullptr;

    // Scene settings. The coin key must stay "Collectable": the upgrade panel uses it directly.
    std::string collectableNameInPreferences = "Collectable";
    std::string pointNameInPreferences = "Point";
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

  private:
    void InitializeHaptics();
    void ApplySettings();
    void InitializePreferences();
    void CreateFirstState();
    void CreateBoardAndEconomyState();
    void CreateLevelModeState();
    void WriteVersion(float version);

    bool VibrationEnabled() const;
    void Vibrate(HapticPattern impact, PlainVibration fallback);
    PreferenceStore& Prefs() const;
};
