#include "progress/StartPanelController.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "state/ShortNumber.h"
#include "state/Wallet.h"

void StartPanelController::OnEnable() {
    world().time.timeScale = 1.f;
    const bool showCoins = buttonHandler && buttonHandler->activateCollectable;
    if (collectable) collectable->SetActive(showCoins);
    if (showCoins) SetCollectableText();
}

void StartPanelController::SetCollectableText() {
    Transform* label = collectable ? collectable->transform().GetChild(0) : nullptr;
    auto* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    if (!text || !buttonHandler) return;
    text->text = ShortNumber(Wallet(*world().services.prefs).balance());
}
