/*
 * Each haptic call is logged first and then becomes one browser buzz, with length standing in for
 * strength.
 */
#include "platform/haptics/VibrationHaptics.h"

#include <emscripten.h>

namespace {

// The browser knows only durations: a light tap is shorter than a heavy one.
int MillisecondsOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
        case HapticPattern::LightImpact:
        case HapticPattern::SoftImpact:
            return 10;
        case HapticPattern::HeavyImpact:
        case HapticPattern::RigidImpact:
        case HapticPattern::Failure:
            return 40;
        // Success, Warning and MediumImpact land here, as would a new pattern without its own
        // case.
        default:
            return 20;
    }
}

int MillisecondsOf(PlainVibration vibration) {
    switch (vibration) {
        case PlainVibration::Pop:
            return 15;
        case PlainVibration::Peek:
            return 25;
        default:
            return 200;
    }
}

void Buzz(int milliseconds) {
    // In a browser without the vibration API this does nothing, so only the log entry remains.
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
}

}  // namespace

void VibrationHaptics::PlayImpact(HapticPattern pattern) {
    // The qualified name reaches the base version; unqualified, this would call itself without
    // end.
    LoggedHaptics::PlayImpact(pattern);
    Buzz(MillisecondsOf(pattern));
}

void VibrationHaptics::Vibrate(PlainVibration vibration) {
    LoggedHaptics::Vibrate(vibration);
    // The argument's type picks the overload: Pop buzzes for 15 ms.
    Buzz(MillisecondsOf(vibration));
}
