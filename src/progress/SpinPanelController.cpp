/*
 * Runs one visit to the bonus wheel. Showing the panel resets it, StartSpin hands the whole turn
 * to a tween, and the tween's callbacks drive the rest: each update reads the wheel's angle back
 * from its transform to light a zone, place the labels and sound ticks, and completion starts the
 * routine that blinks the winner and passes the result to ButtonHandler. OnEnable has to come
 * first, because it fetches spinObject, which the spin and the highlighting dereference unchecked.
 */
#include "progress/SpinPanelController.h"

#include <cassert>
#include <cmath>
#include <glm/glm.hpp>
#include <optional>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progress/ButtonHandler.h"
#include "progress/WheelZones.h"

void SpinPanelController::Awake() {
    assert(spinObjectParent && spinObjectParent->transform().GetChild(0) && noThanksButton &&
           claimButton && noThanksButton->GetComponent<Button>() &&
           claimButton->GetComponent<Button>() &&
           "the scene sets the wheel's holder, with the wheel as its child 0, and both buttons");
}

void SpinPanelController::OnEnable() {
    // Set afresh on each show, so a value given to the field beforehand does not last.
    noThankButtonDelay = 2;
    if (ButtonHandler* hub = ButtonHandler::instance; hub && hub->startPanel)
        hub->startPanel->SetActive(false);
    GameObject& wheel = spinObjectParent->transform().GetChild(0)->gameObject();
    wheel.SetActive(true);
    spinObject = &wheel;
    // Takes 0 rather than WheelAngle(), because the wheel may still stand where the last spin left
    // it until RefreshSpinPanel turns it back.
    AdjustSelectedBonus(0.f);
    RefreshSpinPanel();
    StartCoroutine(NoThanksButtonDelay());
}

Routine SpinPanelController::NoThanksButtonDelay() {
    noThanksButton->SetActive(false);
    co_await WaitForSecondsRealtime(noThankButtonDelay);
    noThanksButton->SetActive(true);
}

void SpinPanelController::RefreshSpinPanel() {
    SetButtonsInteractable(true);
    // glm's quaternion constructor takes w first, so this is the identity: no rotation.
    spinObject->transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
}

void SpinPanelController::SetButtonsInteractable(bool interactable) {
    noThanksButton->GetComponent<Button>()->interactable = interactable;
    claimButton->GetComponent<Button>()->interactable = interactable;
}

// The long way round, through every degree of the amount, on real time; the ease is the
// animation library's default.
void SpinPanelController::StartSpin() {
    // A draw of 90 gives 990 degrees: two full turns and 270 more.
    spinAmount = world().random.Range(0.f, 360.f) + minimumSpin;
    // Both stay off until RefreshSpinPanel runs again, so no press starts a second spin over this
    // one. The decline button may still appear in mid-spin, when its delay ends, but it cannot be
    // pressed.
    SetButtonsInteractable(false);
    // Reset before the tween starts, or the first step would wait for the boundary left over from
    // the previous spin.
    nextSoundTarget = WheelZones::firstTickBoundary;
    spin = world()
               .tweens
               .LocalRotate(spinObject->transform(), {0.f, 0.f, spinAmount}, spinSeconds,
                            RotateMode::Beyond360)
               .SetRealTime()
               .OnUpdate([this] { OnSpinStep(); })
               .OnComplete([this] {
                   PlayOnce(winSound);
                   // The winner comes from the drawn amount, not from the wheel's Euler angles.
                   // FlashWinningZone and SelectZone apply StopAngle again, so it has to return an
                   // already reduced angle unchanged.
                   StartCoroutine(FlashWinningZone(WheelZones::StopAngle(spinAmount)));
               });
}

Routine SpinPanelController::FlashWinningZone(float objRotation) {
    const std::optional<int> zone = WheelZones::ZoneOf(WheelZones::StopAngle(objRotation));
    Transform* lit = zone ? spinObject->transform().GetChild(*zone) : nullptr;
    // Six passes of 0.9 / 6 = 0.15 seconds: even ones switch the highlight off, odd ones on, so
    // pass 5 leaves it lit. With no zone to light the loop is skipped and the result goes out at
    // once.
    for (int blink = 0; lit && blink < 2 * winFlashes; ++blink) {
        lit->gameObject().SetActive(blink % 2 == 1);
        co_await WaitForSecondsRealtime(winFlashSeconds / (2 * winFlashes));
    }
    SelectZone(objRotation);
}

void SpinPanelController::OnSpinStep() {
    const float angle = WheelAngle();
    AdjustSelectedBonus(angle);
    // One update sounds one tick at most, however far the wheel moved since the last.
    const WheelZones::Tick tick = WheelZones::TickAt(angle, nextSoundTarget);
    if (!tick.sounds) return;
    PlayOnce(spinSound);
    nextSoundTarget = tick.nextBoundary;
}

void SpinPanelController::AdjustSelectedBonus(float degree) {
    const std::optional<int> zone = WheelZones::ZoneOf(degree);
    for (Transform* highlight : spinObject->transform().Children())
        highlight->gameObject().SetActive(zone && highlight->GetSiblingIndex() == *zone);
    PlaceZoneLabels(degree);
}

// Zone 0 is under the pointer at rest, the others follow clockwise a sixth of a turn apart; the
// wheel turns counter-clockwise by its angle.
void SpinPanelController::PlaceZoneLabels(float degree) {
    if (!zoneLabels) return;
    for (Transform* label : zoneLabels->transform().Children()) {
        // At rest label 1 sits at 90 - 60 = 30 degrees. Once the wheel has turned 60 degrees it is
        // at 30 + 60 = 90, straight above the centre, under the pointer.
        const float zoneDegrees = 90.f - 60.f * static_cast<float>(label->GetSiblingIndex());
        const float radians = glm::radians(zoneDegrees + degree);
        if (auto* rect = label->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition =
                zoneLabelRadius * glm::vec2(std::cos(radians), std::sin(radians));
    }
}

void SpinPanelController::SelectZone(float objRotation) {
    const float angle = WheelZones::StopAngle(objRotation);
    if (ButtonHandler::instance)
        ButtonHandler::instance->ShowSpinResult(WheelZones::ResultOf(angle));
}

void SpinPanelController::CollectReward() { gameObject().SetActive(false); }

float SpinPanelController::WheelAngle() const {
    return spinObject ? spinObject->transform().localEulerAngles().z : 0.f;
}

void SpinPanelController::PlayOnce(const std::string& clip) {
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}
