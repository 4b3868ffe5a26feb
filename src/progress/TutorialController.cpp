/*
 * Walks a two-step tutorial by switching the step objects on and off. No step is stored: ShownStep
 * reads it back from the objects themselves, and StepObject finds them by child order.
 */
#include "progress/TutorialController.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/PrefKeys.h"

void TutorialController::OpenTutorialOne() { StepObject(StepOne).SetActive(true); }

void TutorialController::CloseTutorialOne() {
    StepObject(StepOne).SetActive(false);
    StepObject(StepTwo).SetActive(true);
}

// Saved at once: a game closed from the replay must not greet its next start with the tutorial.
void TutorialController::CloseTutorialTwo() {
    PreferenceStore& prefs = *world().services.prefs;
    prefs.SetBool(PrefKeys::isLeaderboardTutorialShown, true);
    prefs.Save();
    // Step one is switched off too, so neither step is left active for the next time the panel is
    // shown.
    StepObject(StepOne).SetActive(false);
    StepObject(StepTwo).SetActive(false);
    gameObject().SetActive(false);
}

int TutorialController::ShownStep() const {
    // A step keeps its own active flag while the panel is hidden, so the panel is checked first.
    if (!gameObject().activeInHierarchy()) return -1;
    for (Step step : {StepOne, StepTwo})
        if (StepObject(step).activeSelf()) return step;
    return -1;
}

GameObject& TutorialController::StepObject(Step step) const {
    Transform* steps = transform().GetChild(Steps);
    Transform* shown = steps ? steps->GetChild(step) : nullptr;
    assert(shown && "the tutorial panel holds its two steps");
    return shown->gameObject();
}
