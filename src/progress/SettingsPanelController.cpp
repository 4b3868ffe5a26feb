/*
 * Shows the two stored settings as sprites and flips them on a press. Enabling the panel reads
 * both; each toggle then reads its own setting afresh, stores the opposite, swaps the sprite and
 * saves. The sound toggle also changes the listener's volume at once, while the vibration toggle
 * changes only the stored value.
 */
#include "progress/SettingsPanelController.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "state/PrefKeys.h"

void SettingsPanelController::Awake() {
    // ShowSprite uses both images without a null check, so they have to be set by now.
    assert(soundImageObject && soundImageObject->GetComponent<Image>() && vibrationImageObject &&
           vibrationImageObject->GetComponent<Image>() && "the scene sets both toggles' images");
}

void SettingsPanelController::OnEnable() { setToggleButtons(); }

void SettingsPanelController::setToggleButtons() {
    const bool soundOff = Prefs().GetString(PrefKeys::sound) == PrefKeys::disabled;
    const bool vibrationOff = Prefs().GetString(PrefKeys::vibration) == PrefKeys::disabled;
    ShowSprite(soundImageObject, soundOff ? soundOffImage : soundOnImage);
    ShowSprite(vibrationImageObject, vibrationOff ? vibrationOffImage : vibrationOnImage);
}

void SettingsPanelController::soundToggle() {
    // Read before the write, because this one answer picks the stored value, the sprite and the
    // volume, which keeps the three in agreement.
    const bool wasOff = Prefs().GetString(PrefKeys::sound) == PrefKeys::disabled;
    Prefs().SetString(PrefKeys::sound, wasOff ? PrefKeys::enabled : PrefKeys::disabled);
    ShowSprite(soundImageObject, wasOff ? soundOnImage : soundOffImage);
    world().audioListener.volume = wasOff ? 1.f : 0.f;
    Prefs().Save();
}

void SettingsPanelController::vibrationToggle() {
    const bool wasOff = Prefs().GetString(PrefKeys::vibration) == PrefKeys::disabled;
    Prefs().SetString(PrefKeys::vibration, wasOff ? PrefKeys::enabled : PrefKeys::disabled);
    ShowSprite(vibrationImageObject, wasOff ? vibrationOnImage : vibrationOffImage);
    Prefs().Save();
}

void SettingsPanelController::SaveSession() {
    // The hook is optional; without one the press does nothing.
    if (world().services.saveSession) world().services.saveSession();
}

void SettingsPanelController::ShowSprite(GameObject* imageObject, const std::string& sprite) {
    imageObject->GetComponent<Image>()->sprite = sprite;
}

PreferenceStore& SettingsPanelController::Prefs() const { return *world().services.prefs; }
