#pragma once

#include "platform/haptics/Haptics.h"

class PreferenceStore;

// The game's four buzzes over the device's haptics. Each plays only while the vibration setting
// is stored as enabled, exactly: an absent or unknown setting keeps the device still. An impact
// pattern where the device has the engine, a plain vibration everywhere else; no haptics at all
// (a headless run) plays nothing.
class HapticFeedback {
public:
    HapticFeedback(Haptics* haptics, const PreferenceStore& prefs)
        : haptics(haptics), prefs(prefs) {}

    void Soft() { Play(HapticPattern::SoftImpact, PlainVibration::Pop); }
    void Hard() { Play(HapticPattern::HeavyImpact, PlainVibration::Peek); }
    void ThreeTimes() { Play(HapticPattern::Failure, PlainVibration::Peek); }
    void Pattern(HapticPattern pattern) { Play(pattern, PlainVibration::Default); }

private:
    bool Enabled() const;
    void Play(HapticPattern impact, PlainVibration fallback);

    Haptics* haptics;
    const PreferenceStore& prefs;
};
