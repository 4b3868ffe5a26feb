/*
 * Keeps the in-turn panel's labels and parts in step with the game. Enabling the panel is what
 * prepares it: the combo restarts, time runs and the coin counter is read afresh from the wallet.
 * The other methods redraw single parts while it is shown.
 */
#include "progress/GamePlayPanelController.h"

#include <cassert>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "state/PrefKeys.h"
#include "state/ShortNumber.h"
#include "state/Wallet.h"

void GamePlayPanelController::Awake() {
    assert(buttonHandler && retryButton && levelSlider && collectable && collectableText &&
           comboText && comboTextLabel && "the scene sets the in-turn panel's parts");
}

void GamePlayPanelController::Start() { collectedCollectableInLevel = 0; }

void GamePlayPanelController::OnEnable() {
    comboCount = 0;
    // The panel also returns after a pause, so time must be set running here.
    world().time.timeScale = 1.f;
    const bool showCoins = buttonHandler->activateCollectable;
    collectable->SetActive(showCoins);
    if (showCoins) SetCollectableText();
    // In a retry-only game no next level loads, so the retry button is offered from the start.
    if (!buttonHandler->passLevel) retryButton->SetActive(true);
    SetComboText();
}

void GamePlayPanelController::SetCollectableText() {
    collectableText->text = ShortNumber(Wallet(*world().services.prefs).balance());
}

// A single space rather than nothing keeps the label's line in place.
void GamePlayPanelController::SetComboText() {
    const bool counting = comboCount != 0;
    comboTextLabel->text = counting ? std::to_string(comboCount) : " ";
    comboText->transform().GetChild(ComboDecoration)->gameObject().SetActive(counting);
}

void GamePlayPanelController::AdjustLevelSlider(bool open) { levelSlider->SetActive(open); }

void GamePlayPanelController::AdjustLevelText(bool open) {
    // Only the title is optional, so it is tested here while the other parts are used unchecked
    // after Awake's assertion.
    if (!levelText) return;
    levelText->SetActive(open);
    if (!open) return;
    Transform* label = levelText->transform().GetChild(LevelLabel);
    if (auto* text = label ? label->gameObject().GetComponent<Text>() : nullptr)
        text->text = "Level " + std::to_string(world().services.prefs->GetInt(PrefKeys::level));
}
