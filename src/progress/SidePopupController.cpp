#include "progress/SidePopupController.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/OfferTable.h"
#include "state/PrefKeys.h"

void SidePopupController::CheckActivation() {
    const int code = world().services.prefs->GetInt(PrefKeys::lastOfferedPopupCode, noStoredOffer);
    for (Transform* child : transform().Children()) child->gameObject().SetActive(false);
    const bool stored = code != noStoredOffer;
    if (stored)
        if (Transform* icon = transform().GetChild(code)) icon->gameObject().SetActive(true);
    // A button catches the pointer whatever its image says: switched off, it lets touches through.
    if (auto* button = GetComponent<Button>()) {
        button->interactable = stored;
        button->SetEnabled(stored);
    }
    if (auto* image = GetComponent<Image>()) {
        image->raycastTarget = stored;
        image->color = stored ? activeColor : inactiveColor;
    }
    Animate(stored);
}

// A punch comes back exactly to rest, so the loop joins without a jump; a stopped pulse leaves
// the button at its own size rather than caught mid-swing.
void SidePopupController::Animate(bool playing) {
    if (!playing) {
        pulse.Kill();
        transform().localScale = glm::vec3(1.f);
        return;
    }
    if (pulse.IsActive()) {
        pulse.Play();
        return;
    }
    pulse = world()
                .tweens
                .PunchScale(transform(), pulseAmount, pulseSeconds, pulseVibrato, pulseElasticity)
                .SetLoops(-1);
}
