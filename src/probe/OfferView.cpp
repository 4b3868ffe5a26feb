/*
 * Reports the offer card and the side offer button as plain values, starting from the hub that was
 * current when the view was made. The card is reached directly through the hub's popup panel,
 * while the side button has to be searched for under the start panel. A missing hub, panel or
 * component ends in false or nullopt.
 */
#include "probe/OfferView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "probe/Widgets.h"
#include "progress/ButtonHandler.h"
#include "progress/PopupController.h"
#include "progress/SidePopupController.h"

namespace {

// Depth first, the object itself before its children, so the first match in child order wins.
const GameObject* SideOfferButton(const GameObject& from) {
    if (from.GetComponent<SidePopupController>()) return &from;
    for (const Transform* child : from.transform().Children())
        if (const GameObject* found = SideOfferButton(child->gameObject())) return found;
    return nullptr;
}

}  // namespace

const Operation OfferView::claim = OPERATION(PopupController::ClaimPopupOffer);
const Operation OfferView::decline = OPERATION(PopupController::RejectPopupDeal);
const Operation OfferView::showLast = OPERATION(ButtonHandler::ShowLastPopupOffer);

OfferView::OfferView() : hub(ButtonHandler::instance) {}

bool OfferView::shown() const { return hub && Widgets::Shown(hub->popupPanel); }

bool OfferView::pending() const { return hub && hub->OfferPending(); }

std::optional<OfferView::Offer> OfferView::offer() const {
    const auto* popup =
        hub && hub->popupPanel ? hub->popupPanel->GetComponent<PopupController>() : nullptr;
    // Only the card's existence matters here: a hidden card still gives its last values.
    if (!popup) return std::nullopt;
    return Offer{.code = popup->panelCode,
                 .amount = popup->extraAmount,
                 .label = Widgets::TextOf(popup->textBox),
                 .declineShown = Widgets::Shown(popup->noThanksButton)};
}

std::optional<OfferView::SideOffer> OfferView::sideOffer() const {
    const GameObject* side = hub && hub->startPanel ? SideOfferButton(*hub->startPanel) : nullptr;
    if (!side) return std::nullopt;
    // The Button must sit on the same object as the SidePopupController that the search matched.
    return SideOffer{.active = side->GetComponent<Button>()->interactable,
                     .icon = Widgets::FirstShownChild(side)};
}
