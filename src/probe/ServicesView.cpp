/*
 * Reads service state from three places: the static fields of AdController, the LevelController
 * found by tag in the given world, and the tutorial panel of the current hub. Only loading()
 * depends on the world passed in.
 */
#include "probe/ServicesView.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "progress/ButtonHandler.h"
#include "progress/TutorialController.h"
#include "services/AdController.h"
#include "services/LevelController.h"

std::string ServicesView::rewardType() { return AdController::rewardType; }

int ServicesView::interstitialCountdown() { return AdController::remainingInterstitialTime; }

std::optional<ServicesView::Loading> ServicesView::loading() const {
    const GameObject* object = world.FindWithTag(LevelController::tag);
    const LevelController* scene = object ? object->GetComponent<LevelController>() : nullptr;
    if (!scene) return std::nullopt;
    // A loading scene without a bar still gives a result, with a fill of 0.
    const Image* bar = scene->loadObject ? scene->loadObject->GetComponent<Image>() : nullptr;
    return Loading{.fill = bar ? bar->fillAmount : 0.f,
                   .nextSceneRequested = scene->isNextSceneLoaded};
}

std::optional<int> ServicesView::tutorialStep() {
    const ButtonHandler* hub = ButtonHandler::instance;
    const auto* tutorial = hub && hub->tutorialPanel
                               ? hub->tutorialPanel->GetComponent<TutorialController>()
                               : nullptr;
    // The -1 sends a missing hub, panel or controller down the same path as a tutorial showing no
    // step.
    const int step = tutorial ? tutorial->ShownStep() : -1;
    if (step < 0) return std::nullopt;
    // ShownStep counts from 0: its 0 is reported as 1.
    return step + 1;
}
