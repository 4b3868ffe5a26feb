#include "progress/ReviewPrompt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/review/ReviewScreen.h"
#include "platform/review/SimulatedReview.h"
#include "support/EconomyFixture.h"

namespace {

struct ModeCase {
    const char* name;
    bool levelMode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

// The level scene over a store a player answers, in either mode. The prompt goes by "LaunchCount"
// at the re-arming of the play button in level mode and by "Level" at each completed level in
// endless mode.
class ReviewPromptFlow : public EconomyFixture, public testing::WithParamInterface<ModeCase> {
protected:
    ReviewPromptFlow() {
        if (!GetParam().levelMode) UseEndlessMode();
        beforeLoad = [this](World& world) {
            world.services.review = store;
            ReviewScreen::Attach(world, *store);
        };
    }
    ~ReviewPromptFlow() override { world.reset(); }

    void Start() {
        LoadBoard();
        BuildAndSettle();
    }
    // The moment the mode's counter has reached that value, and a few frames for the store.
    void ReachCounter(int counter) {
        if (GetParam().levelMode) {
            prefs->SetInt("LaunchCount", counter);
            Hub().StartCoroutine(Hub().ActivatePlayButton());
        } else {
            prefs->SetInt("Level", counter);
            Hub().LevelCompleted();
        }
        Step(3);
    }

    SimulatedReview answering{{.viewer = SimulatedReview::Viewer::Player}};
    SimulatedReview refusing{{.fails = true, .viewer = SimulatedReview::Viewer::Player}};
    SimulatedReview* store = &answering;
};

TEST_P(ReviewPromptFlow, IsRequestedOncePerInstallation) {
    Start();
    ReachCounter(1);
    EXPECT_EQ(store->requestCount(), 1);
    EXPECT_TRUE(store->dialogShown());
    EXPECT_TRUE(prefs->GetBool("AppRaterShown"));
    store->Dismiss();

    ReachCounter(1);
    Relaunch();
    BuildAndSettle();
    ReachCounter(1);
    EXPECT_EQ(store->requestCount(), 1);
    EXPECT_FALSE(store->dialogShown());
}

TEST_P(ReviewPromptFlow, WaitsForTheRemoteLevel) {
    remote.Set("rate_us_level", 3);
    Start();
    ReachCounter(2);
    EXPECT_EQ(store->requestCount(), 0);
    EXPECT_FALSE(prefs->GetBool("AppRaterShown"));
    ReachCounter(3);
    EXPECT_EQ(store->requestCount(), 1);
}

// The key is written before the request, so a refusal is final.
TEST_P(ReviewPromptFlow, ARefusedRequestDoesNotComeBackAtALaterLevel) {
    store = &refusing;
    remote.Set("rate_us_level", 2);
    Start();
    ReachCounter(2);
    EXPECT_EQ(store->requestCount(), 1);
    EXPECT_FALSE(store->dialogShown());
    EXPECT_TRUE(prefs->GetBool("AppRaterShown"));
    ReachCounter(3);
    ReachCounter(2);
    EXPECT_EQ(store->requestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReviewPromptFlow,
                         testing::Values(ModeCase{"LevelMode", true},
                                         ModeCase{"EndlessMode", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
