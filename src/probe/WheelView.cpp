/*
 * Reports the bonus wheel and its result card from the hub that was current when the view was
 * made. The wheel's state comes from the controller on the spin panel, but the result text comes
 * from the separate reward panel.
 */
#include "probe/WheelView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "probe/Widgets.h"
#include "progress/ButtonHandler.h"
#include "progress/SpinPanelController.h"

const Operation WheelView::spin = OPERATION(ButtonHandler::ClaimSpinRewarded);
const Operation WheelView::decline = OPERATION(ButtonHandler::CloseSpinPanel);
const Operation WheelView::claimResult = OPERATION(ButtonHandler::ClaimSpinResult);

WheelView::WheelView() : hub(ButtonHandler::instance) {}

bool WheelView::shown() const { return hub && Widgets::Shown(hub->spinPanel); }

bool WheelView::resultShown() const { return hub && Widgets::Shown(hub->spinRewardPanel); }

std::optional<WheelView::Wheel> WheelView::wheel() const {
    const auto* wheel =
        hub && hub->spinPanel ? hub->spinPanel->GetComponent<SpinPanelController>() : nullptr;
    if (!wheel) return std::nullopt;
    // The hub is known to be set here, since a wheel was found through it.
    const Text* result = hub->SpinResultText();
    const auto* decline =
        wheel->noThanksButton ? wheel->noThanksButton->GetComponent<Button>() : nullptr;
    // A missing decline button makes declinable false; a present one must be both on screen and
    // pressable.
    return Wheel{
        .angle = wheel->WheelAngle(),
        .zone = Widgets::FirstShownChild(wheel->spinObject),
        .spinning = wheel->IsSpinning(),
        .result = result ? result->text : "",
        .declinable = Widgets::Shown(wheel->noThanksButton) && decline && decline->IsPressable()};
}
