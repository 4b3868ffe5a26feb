#include "app/driver/RewardDriver.h"

#include <cmath>

#include "app/driver/TestDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "progress/PopupController.h"
#include "progress/SidePopupController.h"
#include "progress/SpinPanelController.h"

namespace {

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

std::string TextOf(const GameObject* object) {
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

// The first child shown, or null.
TestDriver::Reply ShownChild(const GameObject* object) {
    if (object)
        for (const Transform* child : object->transform().Children())
            if (child->gameObject().activeSelf()) return child->GetSiblingIndex();
    return nullptr;
}

TestDriver::Reply Popup(const ButtonHandler& hub) {
    const auto* popup = hub.popupPanel ? hub.popupPanel->GetComponent<PopupController>() : nullptr;
    if (!popup) return nullptr;
    return {{"code", popup->panelCode},
            {"amount", popup->extraAmount},
            {"label", TextOf(popup->textBox)},
            {"noThanksShown", Shown(popup->noThanksButton)}};
}

const GameObject* SideOfferButton(const GameObject& from) {
    if (from.GetComponent<SidePopupController>()) return &from;
    for (const Transform* child : from.transform().Children())
        if (const GameObject* found = SideOfferButton(child->gameObject())) return found;
    return nullptr;
}

TestDriver::Reply SideOffer(const ButtonHandler& hub) {
    const GameObject* side = hub.startPanel ? SideOfferButton(*hub.startPanel) : nullptr;
    if (!side) return nullptr;
    return {{"active", side->GetComponent<Button>()->interactable}, {"icon", ShownChild(side)}};
}

// The angle to a hundredth of a degree: enough to follow the wheel, and short.
TestDriver::Reply Spin(const ButtonHandler& hub) {
    const auto* wheel =
        hub.spinPanel ? hub.spinPanel->GetComponent<SpinPanelController>() : nullptr;
    if (!wheel) return nullptr;
    const Text* result = hub.SpinResultText();
    return {{"angle", std::round(wheel->WheelAngle() * 100.0) / 100.0},
            {"zone", ShownChild(wheel->spinObject)},
            {"spinning", wheel->IsSpinning()},
            {"result", result ? result->text : ""}};
}

void AddRewardState(TestDriver::Reply& state) {
    const ButtonHandler* hub = ButtonHandler::instance;
    if (!hub) return;
    state["popup"] = Popup(*hub);
    state["sideOffer"] = SideOffer(*hub);
    state["spin"] = Spin(*hub);
}

}  // namespace

void AddRewardsToDriver(TestDriver& driver) { driver.AddStateField(AddRewardState); }
