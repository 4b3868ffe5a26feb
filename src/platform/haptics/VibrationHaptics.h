#pragma once

#include "platform/haptics/LoggedHaptics.h"

// A phone's vibrator as a browser reaches it (the vibration API, where there is one): every
// vibration and impact is a short buzz, and each call is logged as LoggedHaptics logs it. Web
// builds only.
class VibrationHaptics : public LoggedHaptics {
public:
    void PlayImpact(HapticPattern pattern) override;
    void Vibrate(PlainVibration vibration) override;
};
