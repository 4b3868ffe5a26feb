#include "app/driver/LoadingDriver.h"

#include "app/driver/TestDriver.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/review/SimulatedReview.h"
#include "platform/ui/Image.h"
#include "services/LevelController.h"

namespace {

// The loading scene's controller where one is shown; none in a level scene.
const LevelController* Loading(const World& world) {
    const GameObject* object = world.FindWithTag(LevelController::tag);
    return object ? object->GetComponent<LevelController>() : nullptr;
}

TestDriver::Reply LoadingState(const LevelController* loading) {
    if (!loading) return nullptr;
    const Image* bar = loading->loadObject ? loading->loadObject->GetComponent<Image>() : nullptr;
    return {{"fill", bar ? bar->fillAmount : 0.f},
            {"nextSceneRequested", loading->isNextSceneLoaded}};
}

TestDriver::Reply ReviewState(const SimulatedReview& review) {
    const std::optional<int> rating = review.lastRating();
    return {{"shown", review.dialogShown()},
            {"requests", review.requestCount()},
            {"rating", rating ? TestDriver::Reply(*rating) : TestDriver::Reply(nullptr)}};
}

}  // namespace

void AddLoadingToDriver(TestDriver& driver, const World& world, const SimulatedReview& review) {
    driver.AddStateField([&world, &review](TestDriver::Reply& state) {
        state["loading"] = LoadingState(Loading(world));
        state["review"] = ReviewState(review);
    });
    driver.AddCondition("review", [&review](std::string_view arguments) -> std::function<bool()> {
        if (!arguments.empty()) throw TestDriver::Error("usage: until review [within SECONDS]");
        return [&review] { return review.dialogShown(); };
    });
}
