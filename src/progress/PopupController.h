#pragma once

#include "platform/core/Component.h"

class GameObject;

// The offer popup: one of three one-turn bonuses (OfferTable) for an advert, shown on its own
// view with a label such as "+2 Damage". The decline button shows only after no_thanks_delay
// seconds of game time; a declined offer is stored for the side offer button, and claiming clears
// the stored offer at once, whether or not the advert then pays. The popup stays open until the
// grant closes it.
class PopupController : public Component {
public:
    // Set in the scene.
    GameObject* ExtraIncomePopUp = nullptr;
    GameObject* ExtraBallPopUp = nullptr;
    GameObject* ExtraDamagePopUp = nullptr;
    GameObject* noThanksButton = nullptr;
    GameObject* claimButton = nullptr;  // bound to ClaimPopupOffer; nothing else touches it
    GameObject* textBox = nullptr;      // carries the label

    int panelCode = 0;  // the kind on show: its place in the OfferTable
    int extraAmount = 0;

    // The amounts a fresh offer draws from, both ends included.
    static constexpr int minExtraAmount = 1;
    static constexpr int maxExtraAmount = 2;

    void Awake() override;

    // A fresh offer of a random kind and amount, on its view alone.
    void GenerateNewOffer();
    // The stored offer again. Its view is shown over whatever view the popup showed last; a code
    // outside the table shows none and leaves the label as it was.
    void ShowLastOffer(int code, int amount);
    void ClaimPopupOffer();
    void RejectPopupDeal();

private:
    Routine NoThanksTimer();
    void HideNoThanksButton();
    // The view and the label of panelCode and extraAmount.
    void ShowOffer();
    GameObject* ViewOf(int code) const;
};
