#pragma once

#include <string>

#include "platform/core/Component.h"

class GameObject;
class PreferenceStore;

// The settings panel's sound and vibration toggles. Only a setting stored as disabled counts as off
// here, so an absent or unknown setting shows as on and its first press turns it off.
class SettingsPanelController : public Component {
public:
    // Set in the scene: the toggle buttons, each carrying an image, and their sprites.
    GameObject* soundImageObject = nullptr;
    GameObject* vibrationImageObject = nullptr;
    std::string soundOnImage;
    std::string soundOffImage;
    std::string vibrationOnImage;
    std::string vibrationOffImage;

    void Awake() override;
    void OnEnable() override;

    void soundToggle();
    void vibrationToggle();
    // The session's recording saved as a file, for a bug report (shown where the world can).
    void SaveSession();

private:
    void setToggleButtons();
    static void ShowSprite(GameObject* imageObject, const std::string& sprite);
    PreferenceStore& Prefs() const;
};
