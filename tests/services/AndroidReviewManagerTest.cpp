#include "services/AndroidReviewManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/review/ReviewScreen.h"
#include "platform/review/SimulatedReview.h"

namespace {

struct StoreCase {
    const char* name;
    bool fails;
    bool dialogShown;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

// A prompt in a world whose store a player answers: the dialog stays until rated.
class ReviewRequest : public testing::TestWithParam<StoreCase> {
protected:
    ReviewRequest() {
        world.services.review = &store;
        ReviewScreen::Attach(world, store);
    }
    AndroidReviewManager& ClonePrompt() {
        World::BuildScope build(world);
        return world.CreateObject("ReviewManager").AddComponent<AndroidReviewManager>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }

    SimulatedReview store{{.fails = GetParam().fails, .viewer = SimulatedReview::Viewer::Player}};
    World world;
};

// The ticket is held from the store's answer until the dialog is done with; a refusal ends the
// request with nothing shown and nothing asked again.
TEST_P(ReviewRequest, AsksTheStoreOnceAndLaunchesWhatItAllows) {
    AndroidReviewManager& prompt = ClonePrompt();
    Step(3);
    EXPECT_EQ(store.requestCount(), 1);
    EXPECT_EQ(store.dialogShown(), GetParam().dialogShown);
    EXPECT_EQ(prompt._playReviewInfo.has_value(), GetParam().dialogShown);

    store.Rate(4);
    Step(60);
    EXPECT_FALSE(store.dialogShown());
    EXPECT_FALSE(prompt._playReviewInfo.has_value());
    EXPECT_EQ(store.requestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, ReviewRequest,
                         testing::Values(StoreCase{"Answering", false, true},
                                         StoreCase{"Refusing", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
