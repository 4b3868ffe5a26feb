#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/haptics/Haptics.h"

// Haptics for a machine that cannot vibrate: every call goes to the log and is kept in order, so a
// headless run or a test can tell what the player would have felt.
class LoggedHaptics : public Haptics {
public:
    explicit LoggedHaptics(bool impactsSupported = false) : impactsSupported(impactsSupported) {}

    void Initialize() override;
    bool SupportsImpacts() const override { return impactsSupported; }
    void PlayImpact(HapticPattern pattern) override;
    void Vibrate(PlainVibration vibration) override;

    // "Initialize", "Impact SoftImpact", "Vibrate Pop", ... in call order.
    const std::vector<std::string>& Calls() const { return calls; }

    static std::string_view PatternName(HapticPattern pattern);
    static std::string_view VibrationName(PlainVibration vibration);

private:
    void Record(std::string call);

    bool impactsSupported;
    std::vector<std::string> calls;
};
