/*
 * Registers one state field and one condition that read the loading scene and the simulated store
 * review. Both callbacks keep references to what they were given, so the world and the review must
 * outlive the driver's use of them.
 */
#include "app/driver/LoadingDriver.h"

#include <optional>

#include "app/driver/TestDriver.h"
#include "platform/review/SimulatedReview.h"
#include "probe/ServicesView.h"

namespace {

TestDriver::Reply LoadingState(const std::optional<ServicesView::Loading>& loading) {
    if (!loading) return nullptr;
    return {{"fill", loading->fill}, {"nextSceneRequested", loading->nextSceneRequested}};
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
        state["loading"] = LoadingState(ServicesView(world).loading());
        state["review"] = ReviewState(review);
    });
    // The argument check runs once, before the wait; only the inner function is asked again on
    // each frame.
    driver.AddCondition("review", [&review](std::string_view arguments) -> std::function<bool()> {
        if (!arguments.empty()) throw TestDriver::Error("usage: until review [within SECONDS]");
        return [&review] { return review.dialogShown(); };
    });
}
