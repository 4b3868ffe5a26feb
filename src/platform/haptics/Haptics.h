#pragma once

// Named impact patterns of devices with a haptic engine. Each pattern's strength and duration
// belong to the device.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The plain vibrations every vibrating device can make.
enum class PlainVibration { Pop, Peek, Default };

// The device's haptics: an impact engine where the device has one, a plain vibrator elsewhere.
// Ask SupportsImpacts before playing a pattern; a device without the engine ignores patterns.
class Haptics {
public:
    virtual ~Haptics() = default;

    // Once, before the first pattern or vibration.
    virtual void Initialize() = 0;
    virtual bool SupportsImpacts() const = 0;
    virtual void PlayImpact(HapticPattern pattern) = 0;
    virtual void Vibrate(PlainVibration vibration) = 0;
};
