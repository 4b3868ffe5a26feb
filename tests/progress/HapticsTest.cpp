/*
 * Checks which haptic calls the hub makes for a given "Vibration" setting. A logging engine
 * records each call as a string, and every case compares the whole log in order, so a missing,
 * extra or reordered call fails.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/haptics/LoggedHaptics.h"
#include "support/HubFixture.h"

using Calls = std::vector<std::string>;

struct HapticsCase {
    const char* name;
    // No value means the key is deleted, not stored empty.
    std::optional<std::string> vibration;
    bool impactsSupported;
    Calls calls;
};

static void PrintTo(const HapticsCase& c, std::ostream* out) { *out << c.name; }

class HubHaptics : public HubFixture, public ::testing::WithParamInterface<HapticsCase> {};

TEST_P(HubHaptics, PlayOnlyWhileVibrationIsEnabled) {
    LoggedHaptics haptics(GetParam().impactsSupported);
    ButtonHandler& hub = CreateHub(&haptics);
    // Set after the hub exists, so the result depends on the setting as it stands when each
    // vibration is asked for.
    if (GetParam().vibration)
        store->SetString("Vibration", *GetParam().vibration);
    else
        store->DeleteKey("Vibration");

    hub.VibrateSoft();
    hub.VibrateHard();
    hub.VibrateThreeTimes();
    hub.VibrateAType(HapticPattern::Success);

    // Expected even with vibration off: the setting gates the effects, not the engine's start.
    Calls expected{"Initialize"};
    expected.insert(expected.end(), GetParam().calls.begin(), GetParam().calls.end());
    EXPECT_EQ(haptics.Calls(), expected);
}

// Without impact support the same four requests fall back to plain vibrations, and the hard and
// triple ones both log "Vibrate Peek". VibrateThreeTimes adds one entry, not three.
INSTANTIATE_TEST_SUITE_P(Settings, HubHaptics,
                         ::testing::Values(HapticsCase{"ImpactEngine",
                                                       "Enabled",
                                                       true,
                                                       {"Impact SoftImpact", "Impact HeavyImpact",
                                                        "Impact Failure", "Impact Success"}},
                                           HapticsCase{"PlainVibrator",
                                                       "Enabled",
                                                       false,
                                                       {"Vibrate Pop", "Vibrate Peek",
                                                        "Vibrate Peek", "Vibrate Default"}},
                                           HapticsCase{"Disabled", "Disabled", true, {}},
                                           HapticsCase{"Absent", std::nullopt, true, {}},
                                           HapticsCase{
                                               "OnlyTheExactWordCounts", "enabled", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });
