/*
 * Keeps the start panel's coin counter in step with the wallet. Showing the panel restores normal
 * game speed and, if the hub has the counter switched on, writes the balance at once;
 * CountCollectableFrom animates towards it instead. Both writers read the balance afresh and first
 * kill whatever tween runs on the label's object, so the latest call owns the text.
 */
#include "progress/StartPanelController.h"

#include <cassert>
#include <cmath>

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
    Text& label = CoinText();
    // A count still running would overwrite the balance at its next update.
    world().tweens.KillTweensOf(label.gameObject());
    label.text = ShortNumber(Wallet(*world().services.prefs).balance());
}

// On real time: the count reads the same behind a paused game.
void StartPanelController::CountCollectableFrom(int from) {
    Text& label = CoinText();
    GameObject& owner = label.gameObject();
    world().tweens.KillTweensOf(owner);
    const int to = Wallet(*world().services.prefs).balance();
    label.text = ShortNumber(from);
    // The label's object is passed as the tween's owner, which is how KillTweensOf finds the
    // count. Floats hold whole numbers exactly only up to 16,777,216, so completion writes the
    // integer itself and a large balance still ends exact.
    world()
        .tweens
        .Float(
            static_cast<float>(from), static_cast<float>(to), countSeconds,
            [&label](float shown) {
                label.text = ShortNumber(static_cast<int>(std::lround(shown)));
            },
            &owner)
        .SetRealTime()
        .OnComplete([&label, to] { label.text = ShortNumber(to); });
}

Text& StartPanelController::CoinText() const {
    return *collectable->transform().GetChild(CoinLabel)->gameObject().GetComponent<Text>();
}
