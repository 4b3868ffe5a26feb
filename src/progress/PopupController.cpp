/*
 * Draws or restores an offer, shows it, and handles the answer to it. Both ways in hide the
 * decline button, start its timer and set panelCode and extraAmount, from which ShowOffer builds
 * the view and label. Claiming or declining reads the same two fields, so they must stay unchanged
 * while the offer is up. Both answers are passed to the hub.
 */
#include "progress/PopupController.h"

#include <cassert>
#include <string>
#include <utility>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "progress/OfferTable.h"
#include "services/RemoteVariables.h"
#include "state/PrefKeys.h"

void PopupController::Awake() {
    assert(ExtraIncomePopUp && ExtraBallPopUp && ExtraDamagePopUp && noThanksButton &&
           claimButton && textBox && textBox->GetComponent<Text>() &&
           "the scene sets the popup's three views, its two buttons and its label");
}

void PopupController::GenerateNewOffer() {
    HideNoThanksButton();
    // ShowOffer only turns a view on, so the view of an earlier offer has to be hidden here.
    for (int code = 0; code < offerKindCount; ++code) ViewOf(code)->SetActive(false);
    panelCode = world().random.Range(0, offerKindCount);
    // The upper bound of Range is excluded, hence the + 1: Range(1, 3) gives 1 or 2.
    extraAmount = world().random.Range(minExtraAmount, maxExtraAmount + 1);
    ShowOffer();
}

void PopupController::ShowLastOffer(int code, int amount) {
    HideNoThanksButton();
    extraAmount = amount;
    panelCode = code;
    ShowOffer();
}

void PopupController::ShowOffer() {
    // This check must come before ViewOf, which indexes its array with no range check of its own.
    const OfferKind* kind = OfferOfCode(panelCode);
    if (!kind) return;
    ViewOf(panelCode)->SetActive(true);
    std::string label = "+";
    label += std::to_string(extraAmount);
    label += kind->suffix;
    textBox->GetComponent<Text>()->text = std::move(label);
}

// Written at once and not flushed: the stored offer is gone even if the advert never pays.
void PopupController::ClaimPopupOffer() {
    PreferenceStore& prefs = *world().services.prefs;
    prefs.SetInt(PrefKeys::lastOfferedPopupCode, noStoredOffer);
    prefs.SetInt(PrefKeys::lastOfferedPopupPower, 0);
    const OfferKind* kind = OfferOfCode(panelCode);
    if (kind && ButtonHandler::instance)
        ButtonHandler::instance->ClaimExtraRewarded(kind->rewardType, extraAmount);
}

void PopupController::RejectPopupDeal() {
    PreferenceStore& prefs = *world().services.prefs;
    prefs.SetInt(PrefKeys::lastOfferedPopupCode, panelCode);
    prefs.SetInt(PrefKeys::lastOfferedPopupPower, extraAmount);
    // Flushed at once, so the declined offer survives if the game is closed right after.
    prefs.Save();
    if (ButtonHandler::instance) ButtonHandler::instance->ClosePopupPanel();
}

// Game time: an offer shown over a paused game keeps its decline button hidden.
void PopupController::HideNoThanksButton() {
    noThanksButton->SetActive(false);
    StartCoroutine(NoThanksTimer());
}

Routine PopupController::NoThanksTimer() {
    co_await WaitForSeconds(RemoteVariables::no_thanks_delay);
    noThanksButton->SetActive(true);
}

// The views in the order of the offer kinds.
GameObject* PopupController::ViewOf(int code) const {
    // This order must match offerTable: code 0 is the ball, 1 the income, 2 the damage. A new kind
    // needs its view added at the same place.
    GameObject* const views[offerKindCount] = {ExtraBallPopUp, ExtraIncomePopUp, ExtraDamagePopUp};
    return views[code];
}
