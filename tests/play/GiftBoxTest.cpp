#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BallFlow.h"
#include "platform/ui/Text.h"
#include "services/AdController.h"
#include "support/LogCapture.h"
#include "support/ShootingFixture.h"

namespace {

using Gift = CubeController::GiftBoxStatus;
using Cell = std::pair<int, int>;

class GiftBoxes : public ShootingFixture {
protected:
    ~GiftBoxes() override { AdController::rewardType.clear(); }

    // Every cube holding a gift box in that state, from the apex down.
    std::vector<Cell> CellsWith(Gift status) {
        std::vector<Cell> cells;
        for (int row = 0; row < PyramidRows; ++row)
            for (int col = 0; col < CubeCount(row); ++col)
                if (Cube(row, col).currentGiftStatus == status) cells.push_back({row, col});
        return cells;
    }
    static bool ShowsItsMultiplier(const CubeController& cube, const std::string& multiplier) {
        for (const GameObject* label : {cube.leftGiftboxText, cube.rightGiftboxText})
            if (!label->activeInHierarchy() || label->GetComponent<TextMesh>()->text != multiplier)
                return false;
        return true;
    }
    // A seed whose first wheel spin on a fresh world gives more than X1.
    static constexpr int wheelSeed = 7;

    // The counts of an open level pyramid with an opened gift box at that cell.
    static BallFlow::Counts OpenBoardCounts(int row, int col, const std::string& multiplier) {
        BallFlow::Board flow;
        for (int r = 0; r < PyramidRows; ++r)
            flow.rows.emplace_back(r + 1, BallFlow::Cube{Status::Unlocked, 0, std::nullopt});
        const int times = BallFlow::GiftMultiplier(multiplier).value_or(1);
        flow.rows[row][col].giftMultiplier = times;
        flow.openedGiftbox = BallFlow::Gift{row, col, times};
        flow.ballDamage = 1;
        return BallFlow::FindEnterBallCounts(flow);
    }
    // The gift box the draw placed, tapped, spun for with a watched advert and claimed; the
    // multiplier it opened with.
    std::string OpenTheGiftBoxThroughTheWheel(const Cell& cell) {
        Board().SetClickedCube(Cube(cell.first, cell.second).gameObject());
        Hub().OpenSpinPanel();
        AdController::rewardType = "Spin_RW";
        Hub().GiveReward(true);
        StepSeconds(6.0);
        const std::string result = Hub().SpinResultText()->text;
        Hub().ClaimSpinResult();
        return result;
    }
};

// Which counter, read when: the draw runs after the turn has raised it, and 0 never qualifies.
struct DrawCase {
    const char* name;
    bool endless;
    int frequency;
    int counter;  // "Level" in the endless modes, "LaunchCount" in level mode
    bool drawn;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class GiftBoxDraw : public GiftBoxes, public testing::WithParamInterface<DrawCase> {};

TEST_P(GiftBoxDraw, PlacesAGiftBoxOnlyOnAMultipleOfTheFrequency) {
    const DrawCase& c = GetParam();
    remote.Set("gift_box_frequency", c.frequency);
    if (c.endless) {
        LoadSavedEndlessBoard(std::vector<int>(28, 0));
        prefs->SetInt("Level", c.counter);
        Board().GenerateGiftbox();
    } else {
        LoadOpenLevelBoard();
        prefs->SetInt("LaunchCount", c.counter);
        Board().GenerateGiftboxLevelVersion();
    }

    EXPECT_EQ(CellsWith(Gift::ClosedGiftBox).size(), c.drawn ? 1u : 0u);
    EXPECT_TRUE(Board().canBeGiftCubeRowIndices.empty()) << "emptied after every draw";
    EXPECT_TRUE(Board().canBeGiftCubeColIndices.empty());
}

INSTANTIATE_TEST_SUITE_P(Counters, GiftBoxDraw,
                         testing::Values(DrawCase{"LevelThree", true, 3, 3, true},
                                         DrawCase{"LevelSix", true, 3, 6, true},
                                         DrawCase{"LevelFour", true, 3, 4, false},
                                         DrawCase{"LevelZero", true, 3, 0, false},
                                         DrawCase{"FrequencyZero", true, 0, 3, false},
                                         DrawCase{"LaunchCountNine", false, 3, 9, true},
                                         DrawCase{"LaunchCountZero", false, 3, 0, false},
                                         DrawCase{"LaunchCountFive", false, 3, 5, false},
                                         DrawCase{"EveryVolley", false, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over many draws every candidate comes up and nothing else does: the opened cubes of rows 2 to
// 6 that are not at an end of their row.
TEST_F(GiftBoxes, TheDrawPicksOnlyOpenedInnerCubesBelowTheTwoTopRows) {
    LoadOpenLevelBoard();
    prefs->SetInt("LaunchCount", 3);
    Cube(4, 2).currentStatus = Status::CanBeDamaged;  // not open: never a candidate
    std::set<Cell> picked;
    for (int draw = 0; draw < 300; ++draw) {
        Board().GenerateGiftboxLevelVersion();
        const std::vector<Cell> closed = CellsWith(Gift::ClosedGiftBox);
        ASSERT_EQ(closed.size(), 1u);
        picked.insert(closed[0]);
        Board().CloseGiftIfNotPressed();
    }
    std::set<Cell> candidates;
    for (int row = 2; row < PyramidRows; ++row)
        for (int col = 1; col < row; ++col)
            if (Cell{row, col} != Cell{4, 2}) candidates.insert({row, col});
    EXPECT_EQ(picked, candidates);
}

TEST_F(GiftBoxes, ABoardWithoutAnOpenedInnerCubeGetsNoGiftBox) {
    std::vector<int> powers(28, 5);
    for (int edge : {0, 1, 2, 3, 5, 6, 9, 10, 14, 15, 20, 21, 27}) powers[edge] = 0;
    LoadSavedEndlessBoard(powers);
    prefs->SetInt("Level", 3);

    Board().GenerateGiftbox();

    EXPECT_TRUE(CellsWith(Gift::ClosedGiftBox).empty());
}

// The test draw knows no frequency and no excluded place, and keeps its candidates listed.
TEST_F(GiftBoxes, TheTestDrawTakesAnyOpenedCube) {
    std::vector<int> powers(28, 5);
    powers[0] = 0;  // the apex alone is open
    LoadSavedEndlessBoard(powers);
    prefs->SetInt("Level", 1);

    Board().GenerateGiftboxTest();

    EXPECT_EQ(CellsWith(Gift::ClosedGiftBox), (std::vector<Cell>{{0, 0}}));
    EXPECT_EQ(Board().canBeGiftCubeRowIndices, std::vector<int>{0});
    EXPECT_EQ(Board().canBeGiftCubeColIndices, std::vector<int>{0});
}

// A gift box stays for the pause between two turns only.
TEST_F(GiftBoxes, AGiftBoxNotTappedIsGoneWhenTheNextTurnStarts) {
    LoadOpenLevelBoard();
    prefs->SetInt("LaunchCount", 3);
    Board().GenerateGiftboxLevelVersion();
    const std::vector<Cell> closed = CellsWith(Gift::ClosedGiftBox);
    ASSERT_EQ(closed.size(), 1u);
    CubeController& cube = Cube(closed[0].first, closed[0].second);
    ASSERT_FALSE(cube.GetComponent<MeshRenderer>()->enabled());

    Hub().StartGame();

    EXPECT_EQ(cube.currentGiftStatus, Gift::NoGiftBox);
    EXPECT_FALSE(cube.giftBox->activeSelf());
    EXPECT_TRUE(cube.GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(LabelsShown(cube));
}

// A seed and the result its draw and spin give.
struct WheelCase {
    int seed;
    const char* multiplier;
};

void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.multiplier; }

class OpenedGiftBox : public GiftBoxes, public testing::WithParamInterface<WheelCase> {};

// The wheel's result multiplies the next volley as the ball flow predicts for that board, shows
// on both faces throughout it, and the cube is a normal open cube once the turn is over.
TEST_P(OpenedGiftBox, MultipliesTheNextVolleyAndRevertsAfterIt) {
    LoadOpenLevelBoard();
    world->random.Seed(GetParam().seed);
    prefs->SetInt("LaunchCount", 3);
    Board().GenerateGiftboxLevelVersion();
    const std::vector<Cell> closed = CellsWith(Gift::ClosedGiftBox);
    ASSERT_EQ(closed.size(), 1u);
    const auto [row, col] = closed[0];
    const std::string multiplier = OpenTheGiftBoxThroughTheWheel(closed[0]);
    ASSERT_EQ(multiplier, GetParam().multiplier);
    ASSERT_EQ(CellsWith(Gift::OpenedGiftBox), closed);
    const BallFlow::Counts counts = OpenBoardCounts(row, col, multiplier);

    Hub().StartGame();
    for (int r = 0; r < PyramidRows; ++r)
        for (int c = 0; c <= r; ++c)
            EXPECT_EQ(Cube(r, c).maxEnteredBalls, counts[r][c]) << "cube " << r << " " << c;
    int coins = 0;
    bool shownThroughout = true;
    for (int frame = 0; frame < FramesFor(30.0) && Board().waitingForTurnEnd; ++frame) {
        Step();
        coins += CoinsBurstThisFrame();
        shownThroughout = shownThroughout && ShowsItsMultiplier(Cube(row, col), multiplier);
    }
    ASSERT_FALSE(Board().waitingForTurnEnd);
    EXPECT_TRUE(shownThroughout) << multiplier << " on both faces during the volley";
    for (int frame = 0; frame < FramesFor(lastBurstsAfterTurn); ++frame) {
        Step();
        coins += CoinsBurstThisFrame();
    }

    int bottomRow = 0;
    for (int count : counts[PyramidRows - 1]) bottomRow += count;
    EXPECT_EQ(coins, 2 * bottomRow) << "every bottom cube emits its count of pairs";
    EXPECT_TRUE(CellsWith(Gift::OpenedGiftBox).empty()) << "reverted after its turn";
    EXPECT_FALSE(Cube(row, col).leftGiftboxText->activeSelf());
    EXPECT_FALSE(Cube(row, col).rightGiftboxText->activeSelf());
    EXPECT_TRUE(LabelsShown(Cube(row, col)));
    EXPECT_EQ(Cube(row, col).currentStatus, Status::Unlocked);
}

INSTANTIATE_TEST_SUITE_P(Spins, OpenedGiftBox,
                         testing::Values(WheelCase{1, "X2"}, WheelCase{10, "X3"}),
                         [](const auto& info) { return std::string(info.param.multiplier); });

TEST_F(GiftBoxes, AClaimWithNoTappedCubeOnlyWarns) {
    LoadOpenLevelBoard();
    LogCapture log;
    Board().SuccessfulGiftOpen("X2");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Possible error"});
    EXPECT_TRUE(CellsWith(Gift::OpenedGiftBox).empty());
}

}  // namespace
