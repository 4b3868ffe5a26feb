#include "platform/review/SimulatedReview.h"

#include <gtest/gtest.h>

namespace {

using Error = ReviewService::ErrorCode;

// A script's dialog goes by itself, once it has been up for its time; the launch is done then.
TEST(SimulatedReview, AScriptsDialogGoesByItselfAfterItsTime) {
    SimulatedReview store({.viewer = SimulatedReview::Viewer::Script});
    const auto request = store.RequestReviewFlow();
    EXPECT_FALSE(request->done) << "answered from the frame loop, not inside the call";
    store.Update(1.0);
    ASSERT_TRUE(request->done);
    ASSERT_EQ(request->error, Error::NoError);

    const auto launch = store.LaunchReviewFlow(request->ticket);
    EXPECT_TRUE(store.dialogShown());
    store.Update(1.0 + SimulatedReview::scriptDialogSeconds - 0.01);
    EXPECT_TRUE(store.dialogShown());
    store.Update(1.0 + SimulatedReview::scriptDialogSeconds);
    EXPECT_FALSE(store.dialogShown());
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, Error::NoError);
}

// A ticket is good for one launch; a made-up one for none.
TEST(SimulatedReview, ATicketLaunchesOnce) {
    SimulatedReview store({.viewer = SimulatedReview::Viewer::Player});
    const auto request = store.RequestReviewFlow();
    store.Update(0.0);
    EXPECT_EQ(store.LaunchReviewFlow({.id = 99})->error, Error::InvalidTicket);
    EXPECT_EQ(store.LaunchReviewFlow(request->ticket)->error, Error::NoError);
    EXPECT_FALSE(store.Rate(0));
    EXPECT_FALSE(store.Rate(6));
    EXPECT_TRUE(store.Rate(5));
    EXPECT_EQ(store.lastRating(), 5);
    const auto again = store.LaunchReviewFlow(request->ticket);
    EXPECT_TRUE(again->done);
    EXPECT_EQ(again->error, Error::InvalidTicket);
    EXPECT_FALSE(store.dialogShown());
    EXPECT_FALSE(store.Dismiss());
}

}  // namespace
