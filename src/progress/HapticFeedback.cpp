/*
 * Plays at most one buzz per call, and reads the setting from the store each time, so a changed
 * setting counts from the next buzz.
 */
#include "progress/HapticFeedback.h"

#include "platform/prefs/PreferenceStore.h"
#include "state/PrefKeys.h"

bool HapticFeedback::Enabled() const {
    return prefs.GetString(PrefKeys::vibration) == PrefKeys::enabled;
}

void HapticFeedback::Play(HapticPattern impact, PlainVibration fallback) {
    if (!haptics || !Enabled()) return;
    if (haptics->SupportsImpacts()) {
        haptics->PlayImpact(impact);
        return;
    }
    haptics->Vibrate(fallback);
}
