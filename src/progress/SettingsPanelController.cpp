#include "progress/SettingsPanelController.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"

void SettingsPanelController::OnEnable() { setToggleButtons(); }

void SettingsPanelController::setToggleButtons() {
    const bool soundOff = Prefs().GetString("Sound") == "Disabled";
    const bool vibrationOff = Prefs().GetString("Vibration") == "Disabled";
    ShowSprite(soundImageObject, soundOff ? soundOffImage : soundOnImage);
    ShowSprite(vibrationImageObject, vibrationOff ? vibrationOffImage : vibrationOnImage);
}

void SettingsPanelController::soundToggle() {
    const bool wasOff = Prefs().GetString("Sound") == "Disabled";
    Prefs().SetString("Sound", wasOff ? "Enabled" : "Disabled");
    ShowSprite(soundImageObject, wasOff ? soundOnImage : soundOffImage);
    world().audioListener.volume = wasOff ? 1.f : 0.f;
    Prefs().Save();
}

void SettingsPanelController::vibrationToggle() {
    const bool wasOff = Prefs().GetString("Vibration") == "Disabled";
    Prefs().SetString("Vibration", wasOff ? "Enabled" : "Disabled");
    ShowSprite(vibrationImageObject, wasOff ? vibrationOnImage : vibrationOffImage);
    Prefs().Save();
}

void SettingsPanelController::ShowSprite(GameObject* imageObject, const std::string& sprite) {
    Image* image = imageObject ? imageObject->GetComponent<Image>() : nullptr;
    if (image) image->sprite = sprite;
}

PreferenceStore& SettingsPanelController::Prefs() const { return *world().services.prefs; }
