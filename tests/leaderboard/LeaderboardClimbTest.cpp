#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "services/RemoteVariables.h"
#include "support/HubFixture.h"

namespace {

// The hub on its own, with a player at rank 100 of height 11 who has never been pushed back.
class LeaderboardClimb : public HubFixture {
protected:
    LeaderboardClimb() : hub(CreateHub()) {
        RemoteVariables::leaderboard_decrease_time = 10;
        store->SetInt("PlayerRank", 100);
        store->SetInt("PreviousPlayerRank", 101);
        store->SetInt("TotalRowNumber", 11);
        store->SetIntArray("OpponentsMeters", {602, 521, 478, 12, 9});
    }
    ~LeaderboardClimb() override { RemoteVariables::ResetValues(); }

    void StepSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(std::ceil(seconds * 60 - 1e-6)); ++frame)
            world.Step(1.0 / 60.0);
    }
    int Rank() { return store->GetInt("PlayerRank"); }

    ButtonHandler& hub;
};

// A passing opponent comes 1 m above the player, the passed one right below.
TEST_F(LeaderboardClimb, AnOpponentPassesThePlayerBackAfterTheWait) {
    hub.IncreaseOpponentHeights();
    EXPECT_EQ(Rank(), 99);

    StepSeconds(9.9);
    EXPECT_EQ(Rank(), 99);
    EXPECT_EQ(store->GetInt("PreviousPlayerRank"), 101);

    StepSeconds(0.2);
    EXPECT_EQ(Rank(), 100);
    EXPECT_EQ(store->GetInt("PreviousPlayerRank"), 99);
    EXPECT_EQ(store->GetIntArray("OpponentsMeters"), (std::vector<int>{602, 521, 478, 12, 10}));
    EXPECT_FALSE(hub.leadboardCounter.IsRunning());
}

// Back at the rank the last push started from: the player keeps it.
TEST_F(LeaderboardClimb, NoOnePassesAPlayerBackAtTheRankOfTheLastPush) {
    store->SetInt("PreviousPlayerRank", 99);
    hub.IncreaseOpponentHeights();

    StepSeconds(20.0);
    EXPECT_EQ(Rank(), 99);
    EXPECT_EQ(store->GetIntArray("OpponentsMeters"), (std::vector<int>{602, 521, 478, 12, 9}));
}

// The second move up stops the first wait: only its own wait, from its own moment, counts.
TEST_F(LeaderboardClimb, AMoveUpDuringTheWaitStartsItAgain) {
    hub.IncreaseOpponentHeights();
    StepSeconds(5.0);
    hub.IncreaseOpponentHeights();
    EXPECT_EQ(Rank(), 98);

    StepSeconds(5.5);
    EXPECT_EQ(Rank(), 98);

    StepSeconds(5.0);
    EXPECT_EQ(Rank(), 99);
    EXPECT_EQ(store->GetInt("PreviousPlayerRank"), 98);
}

// The wait lives on the hub alone: a player who leaves during it keeps the rank climbed to.
TEST_F(LeaderboardClimb, AnAppClosedDuringTheWaitKeepsTheRank) {
    hub.IncreaseOpponentHeights();
    store->Save();
    StepSeconds(5.0);

    const std::unique_ptr<PreferenceStore> nextLaunch = store.Reopen();
    EXPECT_EQ(nextLaunch->GetInt("PlayerRank"), 99);
    EXPECT_EQ(nextLaunch->GetInt("PreviousPlayerRank"), 101);
}

}  // namespace
