#include "progress/LevelSliderController.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void LevelSliderController::Awake() {
    assert(currentLevelText && nextLevelText && "the scene sets the level slider's two numbers");
    Transform* fill = transform().GetChild(Fill);
    slideFiller = fill ? fill->gameObject().GetComponent<Image>() : nullptr;
    assert(slideFiller && "the level slider fills an image");
}

void LevelSliderController::OnEnable() {
    const int level = world().services.prefs->GetInt(PrefKeys::level);
    ShowNumber(currentLevelText, level);
    ShowNumber(nextLevelText, AddClamped(level, 1));
}

// The bar shows how much of the pyramid's power is worn down: nothing else ever sets its value,
// and a bar that never moves tells a player nothing. A quotient that is not a number (0 / 0
// cannot happen here, but x / 0 can) shows a full bar.
void LevelSliderController::Update() {
    if (ButtonHandler* hub = ButtonHandler::instance; hub && hub->gameController) {
        value = hub->gameController->WornShare();
        maxValue = 1.f;
    }
    if (value == 0.f) {
        slideFiller->fillAmount = 0.f;
        return;
    }
    const float fraction = value / maxValue;
    slideFiller->fillAmount = std::isnan(fraction) || fraction > 1.f ? 1.f : fraction;
}

void LevelSliderController::OnDisable() {
    // Update does not run while the component is disabled, so a bar reset to zero is emptied here.
    if (value == 0.f) slideFiller->fillAmount = 0.f;
}

void LevelSliderController::ShowNumber(GameObject* label, int number) {
    if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(number);
}
