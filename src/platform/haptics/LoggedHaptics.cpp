/*
 * Turns each haptic request into one line of text, which Record logs and then appends to the list
 * behind Calls. PlayImpact and Vibrate build that text from a fixed word and the name the static
 * lookups give for the enum value.
 */
#include "platform/haptics/LoggedHaptics.h"

#include <spdlog/spdlog.h>

void LoggedHaptics::Initialize() { Record("Initialize"); }

// Records the pattern even when SupportsImpacts answers false; that flag is left to the caller.
void LoggedHaptics::PlayImpact(HapticPattern pattern) {
    Record("Impact " + std::string(PatternName(pattern)));
}

void LoggedHaptics::Vibrate(PlainVibration vibration) {
    Record("Vibrate " + std::string(VibrationName(vibration)));
}

void LoggedHaptics::Record(std::string call) {
    spdlog::info("Haptics: {}", call);
    // Moved only after the log line has read it, since a moved-from string has no dependable
    // content.
    calls.push_back(std::move(call));
}

std::string_view LoggedHaptics::PatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return "Selection";
        case HapticPattern::Success:
            return "Success";
        case HapticPattern::Warning:
            return "Warning";
        case HapticPattern::Failure:
            return "Failure";
        case HapticPattern::LightImpact:
            return "LightImpact";
        case HapticPattern::MediumImpact:
            return "MediumImpact";
        case HapticPattern::HeavyImpact:
            return "HeavyImpact";
        case HapticPattern::RigidImpact:
            return "RigidImpact";
        case HapticPattern::SoftImpact:
            return "SoftImpact";
    }
    // Reached only by a value outside the enumerators above, such as a cast integer.
    return "Unknown";
}

std::string_view LoggedHaptics::VibrationName(PlainVibration vibration) {
    switch (vibration) {
        case PlainVibration::Pop:
            return "Pop";
        case PlainVibration::Peek:
            return "Peek";
        case PlainVibration::Default:
            return "Default";
    }
    return "Unknown";
}
