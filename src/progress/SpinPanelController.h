#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class AudioSource;
class GameObject;

// The bonus wheel's panel. Each time it is shown the wheel is back at rest with zone 0 lit and
// the decline button waits noThankButtonDelay seconds. A spin turns the wheel two and a half to
// three and a half turns in spinSeconds, lighting the zone under the pointer and ticking as it
// enters each zone, blinks the zone it stopped in, then hands the zone's multiplier to the hub.
// Game time is frozen while the wheel is open, so everything here runs on real time.
class SpinPanelController : public Component {
public:
    // Set in the scene.
    GameObject* spinObjectParent = nullptr;  // its child 0 is the wheel
    GameObject* noThanksButton = nullptr;
    GameObject* claimButton = nullptr;  // the spin button
    std::string spinSound;              // clip names, played on the panel's own audio source
    std::string winSound;
    // Child i names zone i's multiplier; the labels ride round with the wheel at this distance
    // from its centre and stay upright, so every one reads wherever it stops.
    GameObject* zoneLabels = nullptr;
    float zoneLabelRadius = 0.f;

    // The wheel, taken each time the panel is shown; its child i lights zone i (WheelZones).
    GameObject* spinObject = nullptr;
    int noThankButtonDelay = 2;  // real seconds before the decline button shows

    static constexpr float spinSeconds = 4.5f;
    // A spin turns the wheel this much and up to a whole turn more, in degrees.
    static constexpr float minimumSpin = 900.f;
    // The stopped wheel's winning zone blinks this long before the result card takes its place,
    // so the player sees where it stopped.
    static constexpr float winFlashSeconds = 0.9f;
    static constexpr int winFlashes = 3;

    void Awake() override;
    void OnEnable() override;

    void StartSpin();
    // Lights the zone of that angle alone: none for an angle past 360.
    void AdjustSelectedBonus(float degree);
    // Both buttons pressable, the wheel at rest.
    void RefreshSpinPanel();
    // Hides the panel itself. Nothing in the game's flow calls it: the hub closes the wheel.
    void CollectReward();

    bool IsSpinning() const { return spin.IsActive(); }
    // The wheel's angle about its facing axis, 0..360.
    float WheelAngle() const;

private:
    void SetButtonsInteractable(bool interactable);
    void OnSpinStep();
    void SelectZone(float objRotation);
    void PlaceZoneLabels(float degree);
    Routine FlashWinningZone(float objRotation);
    Routine NoThanksButtonDelay();
    void PlayOnce(const std::string& clip);

    // Of the spin under way.
    float spinAmount = 0.f;       // degrees the spin turns the wheel through
    float nextSoundTarget = 0.f;  // the zone boundary whose crossing sounds the next tick
    Tween spin;
};
