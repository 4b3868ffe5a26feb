#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdvertising.h"
#include "probe/BoardView.h"
#include "probe/HubView.h"
#include "probe/ServicesView.h"
#include "probe/WheelView.h"
#include "support/BoardTaps.h"
#include "support/LaunchedGame.h"

namespace {

using Gift = BoardView::GiftBox;

// A fresh endless install, two turns in: the second brings "Level" to 3, and the draw at its end
// has one candidate, the inner cube of row 2 (rows 0 to 2 start open).
class GiftBoxWheel : public testing::Test {
protected:
    explicit GiftBoxWheel(std::uint64_t seed = 1) : run(Seeded(seed)) {
        run.game.remoteConfig.Set("use_level_based_gameplay", false);
        // The leaderboard tutorial would cover the start panel after the second volley.
        run.game.remoteConfig.Set("show_leaderboard_tutorial", false);
    }

    static GameOptions Seeded(std::uint64_t seed) {
        GameOptions options = LaunchedGame::InMemory();
        options.seed = seed;
        return options;
    }

    void PlayTwoTurnsToLevelThree() {
        ASSERT_TRUE(Idle(5));
        for (int turn = 0; turn < 2; ++turn) {
            ASSERT_TRUE(run.finger.Press(HubView::startGame));
            ASSERT_TRUE(Idle(60));
        }
        ASSERT_EQ(GiftCells(), std::vector<std::string>{"2 1 ClosedGiftBox"});
    }

    bool Idle(double within) {
        return run.StepUntil([this] { return run.Idle(); }, within);
    }

    static std::vector<std::string> GiftCells() {
        const std::vector<BoardView::Row> rows = BoardView().Rows();
        std::vector<std::string> cells;
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t col = 0; col < rows[row].cubes.size(); ++col)
                if (const Gift gift = rows[row].cubes[col].gift; gift != Gift::NoGiftBox)
                    cells.push_back(std::to_string(row) + " " + std::to_string(col) + " " +
                                    BoardView::NameOf(gift));
        return cells;
    }

    static BoardView::Cube CubeAt(int row, int col) { return BoardView().Rows()[row].cubes[col]; }

    bool Pressable(const Operation& operation) {
        const std::vector<std::string> operations = run.Pressable();
        return std::find(operations.begin(), operations.end(), operation.name) != operations.end();
    }

    LaunchedGame run;
};

}  // namespace

TEST_F(GiftBoxWheel, AGiftBoxNotTappedIsGoneWhenTheNextTurnStarts) {
    PlayTwoTurnsToLevelThree();
    ASSERT_TRUE(run.finger.Press(HubView::startGame));
    run.Frames(1);
    EXPECT_TRUE(GiftCells().empty());
    EXPECT_EQ(CubeAt(2, 1).status, BoardView::CubeStatus::Unlocked);
}

// The tap on the gift box, through the camera, opens the wheel at rest and stops game time; the
// decline shows after two seconds of real time and leaves the gift box closed.
TEST_F(GiftBoxWheel, ATappedGiftBoxOpensTheWheelAndTheDeclineLeavesItClosed) {
    PlayTwoTurnsToLevelThree();
    ASSERT_TRUE(TapCube(run.finger, 2, 1));
    EXPECT_EQ(run.game.world.time.timeScale, 0.f);
    EXPECT_TRUE(WheelView().shown());
    EXPECT_FALSE(HubView().PanelShown("startPanel"));
    EXPECT_EQ(run.Pressable(), std::vector<std::string>{"ClaimSpinRewarded"});
    const std::optional<WheelView::Wheel> atRest = WheelView().wheel();
    ASSERT_TRUE(atRest);
    EXPECT_EQ(atRest->angle, 0.f);
    EXPECT_EQ(atRest->zone, 0);
    EXPECT_FALSE(atRest->spinning);
    EXPECT_EQ(atRest->result, "");
    EXPECT_FALSE(atRest->declinable);

    run.Advance(2);
    EXPECT_TRUE(Pressable(WheelView::decline));
    EXPECT_TRUE(WheelView().wheel()->declinable);
    ASSERT_TRUE(run.finger.Press(WheelView::decline));
    EXPECT_EQ(run.game.world.time.timeScale, 1.f);
    EXPECT_TRUE(HubView().PanelShown("startPanel"));
    EXPECT_EQ(GiftCells(), std::vector<std::string>{"2 1 ClosedGiftBox"});
}

namespace {

// Seed 2 stops the wheel at 119 degrees, "X2".
class WheelOfSeedTwo : public GiftBoxWheel {
protected:
    WheelOfSeedTwo() : GiftBoxWheel(2) {}
};

}  // namespace

// The volley after the claim sends twice the balls through cube (2, 1), and every cube below it
// gets what the two above it pass on: Pascal's triangle with that one place doubled. After that
// turn the cube is a normal opened cube again.
TEST_F(WheelOfSeedTwo, AGiftBoxOpenedThroughTheWheelMultipliesTheNextVolley) {
    PlayTwoTurnsToLevelThree();
    const std::vector<BoardView::Row> before = BoardView().Rows();
    ASSERT_TRUE(TapCube(run.finger, 2, 1));
    EXPECT_EQ(run.game.world.time.timeScale, 0.f);
    ASSERT_TRUE(run.finger.Press(WheelView::spin));
    EXPECT_EQ(run.game.ads.showing(), SimulatedAdvertising::Showing::Rewarded);
    EXPECT_EQ(ServicesView::rewardType(), "Spin_RW");
    ASSERT_TRUE(run.game.ads.AnswerRewarded(RewardedResult::Finished));
    run.Frames(1);
    EXPECT_TRUE(WheelView().wheel()->spinning);
    EXPECT_EQ(run.game.world.time.timeScale, 0.f) << "the wheel turns on real time";
    run.Advance(6);
    EXPECT_EQ(WheelView().wheel()->result, "X2");
    EXPECT_TRUE(WheelView().resultShown());

    ASSERT_TRUE(run.finger.Press(WheelView::claimResult));
    EXPECT_EQ(run.game.world.time.timeScale, 1.f);
    EXPECT_TRUE(HubView().PanelShown("startPanel"));
    EXPECT_EQ(GiftCells(), std::vector<std::string>{"2 1 OpenedGiftBox"});
    EXPECT_EQ(CubeAt(2, 1).giftLabel, "X2");

    ASSERT_TRUE(run.finger.Press(HubView::startGame));
    run.Frames(1);
    const std::vector<std::vector<int>> doubledAtTwoOne = {{1},
                                                           {1, 1},
                                                           {1, 4, 1},
                                                           {1, 5, 5, 1},
                                                           {1, 6, 10, 6, 1},
                                                           {1, 7, 16, 16, 7, 1},
                                                           {1, 8, 23, 32, 23, 8, 1}};
    const std::vector<BoardView::Row> volley = BoardView().Rows();
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(volley[row].cubes[col].maxEnteredBalls, doubledAtTwoOne[row][col])
                << "cube " << row << " " << col;

    ASSERT_TRUE(Idle(60));
    const std::vector<BoardView::Row> after = BoardView().Rows();
    // Row 3 wore down by what went through it: 5 of 6 inside, 1 of 2 at the ends.
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(after[3].cubes[col].power, before[3].cubes[col].power - doubledAtTwoOne[3][col])
            << "cube 3 " << col;
    EXPECT_TRUE(GiftCells().empty());
    EXPECT_EQ(after[2].cubes[1].status, BoardView::CubeStatus::Unlocked);
    EXPECT_TRUE(after[2].cubes[1].labelShown);
}
