/*
 * Refreshes the start panel whenever it is enabled: game time returns to normal speed, the hub's
 * activateCollectable decides whether the coin counter shows, and a shown counter gets the
 * wallet's balance in short form.
 */
#include "progress/StartPanelController.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "state/ShortNumber.h"
#include "state/Wallet.h"

void StartPanelController::Awake() {
    assert(buttonHandler && collectable && "the scene sets the start panel's hub and coin counter");
    assert(collectable->transform().GetChild(CoinLabel) &&
           collectable->transform().GetChild(CoinLabel)->gameObject().GetComponent<Text>() &&
           "the coin counter has its label");
}

void StartPanelController::OnEnable() {
    world().time.timeScale = 1.f;
    const bool showCoins = buttonHandler->activateCollectable;
    collectable->SetActive(showCoins);
    if (showCoins) SetCollectableText();
}

void StartPanelController::SetCollectableText() {
    // Relies on the child and label that Awake asserts; TurnCoins also calls this after a payout.
    Text& label = *collectable->transform().GetChild(CoinLabel)->gameObject().GetComponent<Text>();
    label.text = ShortNumber(Wallet(*world().services.prefs).balance());
}
