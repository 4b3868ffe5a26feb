/*
 * Checks how CalculatePascalNumbers gives one row of cubes its powers, statuses, labels and look.
 * Endless mode multiplies the real row number by a binomial and fills only cubes marked as locked;
 * level mode works from the stored ball levels and writes the result into the saved board. The
 * tests set the store and the static remote variables first, since the calculation reads them when
 * it is called, and then compare the cubes.
 */
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "support/PyramidFixture.h"

class PascalNumbers : public PyramidFixture {
protected:
    PascalNumbers() {
        // With both levels at 1 the level-mode base is 1 × 1, so tests that leave them alone see
        // the bare binomials and their tripling.
        store->SetInt("BallCountLevel", 1);
        store->SetInt("BallDamageLevel", 1);
    }

    void UseEndlessMode(bool freeRows) {
        RemoteVariables::use_level_based_gameplay = false;
        RemoteVariables::use_free_rows = freeRows;
    }
    // Row index 0 gets firstRealRow itself: starting at 4, the bottom row, index 6, is real row
    // 10.
    void ShowRealRows(int firstRealRow) {
        for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
            Row(row).realRowNumber = firstRealRow + row;
    }
    void CalculateAllRows() {
        for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
            pyramid->CalculatePascalNumbers(row);
    }
    std::vector<int> StartPowers(int row) {
        std::vector<int> powers;
        for (int col = 0; col <= row; ++col) powers.push_back(Cube(row, col).cubeStartPower);
        return powers;
    }
};

struct ModeCase {
    const char* name;
    bool levelMode;
    bool freeRows;
    int row;
    std::vector<int> powers;
    std::vector<int> startPowers;
    CubeController::Status status;
    // True only for the level rows below the coloured ones; a free endless row can be damaged but
    // still has its labels off after this call.
    bool labelsShown;
};

static void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class PascalNumbersByMode : public PascalNumbers, public ::testing::WithParamInterface<ModeCase> {};

// Endless rows show real rows 1 to 7 (row index r is real row r + 1); level mode has
// "BallCountLevel" 2, "BallDamageLevel" 3 and 3 coloured rows.
TEST_P(PascalNumbersByMode, GiveTheRowItsPowersAndStatus) {
    const ModeCase& c = GetParam();
    RemoteVariables::use_level_based_gameplay = c.levelMode;
    RemoteVariables::use_free_rows = c.freeRows;
    // 28 is 1 + 2 + … + 7, one entry for each cube. All are locked so that the endless cases fill
    // their whole row.
    store->SetBoolArray("LockedCubes", std::vector<bool>(28, true));
    store->SetInt("BallCountLevel", 2);
    store->SetInt("BallDamageLevel", 3);

    pyramid->CalculatePascalNumbers(c.row);

    EXPECT_EQ(Powers(c.row), c.powers);
    EXPECT_EQ(StartPowers(c.row), c.startPowers);
    for (int col = 0; col <= c.row; ++col) {
        const CubeController& cube = Cube(c.row, col);
        EXPECT_EQ(cube.currentStatus, c.status) << "col " << col;
        EXPECT_EQ(cube.leftText->activeSelf(), c.labelsShown) << "col " << col;
        EXPECT_EQ(cube.rightText->activeSelf(), c.labelsShown) << "col " << col;
    }
}

using S = CubeController::Status;
// Endless powers are the real row times nCr(row, col): row index 3 gives 4 × (1, 3, 3, 1). Level
// powers from row index 2 on are 2 × 3 × 3^(row − 2) × nCr(row, col), so the middle of row index 6
// is 6 × 81 × 20 = 9720. Coloured rows have current power 0 and keep the number only as their
// start power.
INSTANTIATE_TEST_SUITE_P(
    Modes, PascalNumbersByMode,
    ::testing::Values(
        ModeCase{"Endless3", false, false, 3, {4, 12, 12, 4}, {4, 12, 12, 4}, S::Locked, false},
        ModeCase{"Endless6",
                 false,
                 false,
                 6,
                 {7, 42, 105, 140, 105, 42, 7},
                 {7, 42, 105, 140, 105, 42, 7},
                 S::Locked,
                 false},
        ModeCase{
            "FreeRows3", false, true, 3, {4, 12, 12, 4}, {4, 12, 12, 4}, S::CanBeDamaged, false},
        ModeCase{"Level0", true, false, 0, {0}, {6}, S::Unlocked, false},
        ModeCase{"Level2", true, false, 2, {0, 0, 0}, {6, 12, 6}, S::Unlocked, false},
        ModeCase{
            "Level3", true, false, 3, {18, 54, 54, 18}, {18, 54, 54, 18}, S::CanBeDamaged, true},
        ModeCase{"Level6",
                 true,
                 false,
                 6,
                 {486, 2916, 7290, 9720, 7290, 2916, 486},
                 {486, 2916, 7290, 9720, 7290, 2916, 486},
                 S::CanBeDamaged,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PascalNumbers, EndlessModeSetsOnlyTheCubesUnderLocks) {
    UseEndlessMode(false);
    ShowRealRows(4);
    std::vector<bool> locked(28, false);
    // Row index 6 starts at 6 × 7 / 2 = 21, so row index 5 ends at entry 20 and stays unlocked
    // with power 0.
    for (int index = 21; index < 28; ++index) locked[index] = true;  // the bottom row
    store->SetBoolArray("LockedCubes", locked);

    pyramid->CalculatePascalNumbers(5);
    pyramid->CalculatePascalNumbers(6);

    EXPECT_EQ(Powers(5), std::vector<int>(6, 0));
    EXPECT_EQ(Powers(6), (std::vector<int>{10, 60, 150, 200, 150, 60, 10}));
}

TEST_F(PascalNumbers, EndlessModeCountsMissingLockEntriesAsUnlocked) {
    UseEndlessMode(false);
    // Row index 1 uses entries 1 and 2, which exist; row index 4 starts at entry 10, past the end.
    store->SetBoolArray("LockedCubes", {true, true, true});  // shorter than the board

    pyramid->CalculatePascalNumbers(1);
    pyramid->CalculatePascalNumbers(4);

    EXPECT_EQ(Powers(1), (std::vector<int>{2, 2}));
    EXPECT_EQ(Powers(4), std::vector<int>(5, 0));
}

TEST_F(PascalNumbers, LevelModeWritesEveryCubeIntoTheSavedBoard) {
    store->SetInt("BallCountLevel", 2);
    store->SetInt("BallDamageLevel", 3);

    CalculateAllRows();

    // Both arrays run row by row from the top. The first six entries are the three coloured rows,
    // open at power 0.
    const std::vector<int> current{0,   0,   0,    0,    0,    0,    18,   54,   54,   18,
                                   54,  216, 324,  216,  54,   162,  810,  1620, 1620, 810,
                                   162, 486, 2916, 7290, 9720, 7290, 2916, 486};
    // Tripling starts only below row index 2, so rows 0 to 2 share the base 6, doubled to 12 in
    // the middle of row 2.
    const std::vector<int> start{6,   6,   6,    6,    12,   6,    18,   54,   54,   18,
                                 54,  216, 324,  216,  54,   162,  810,  1620, 1620, 810,
                                 162, 486, 2916, 7290, 9720, 7290, 2916, 486};
    const auto saved = store.Reopen();
    EXPECT_EQ(saved->GetIntArray("CubeCurrentPowersLevelVersion"), current);
    EXPECT_EQ(saved->GetIntArray("CubeStartPowersLevelVersion"), start);
}

TEST_F(PascalNumbers, LevelModeLabelsAndLookFollowThePower) {
    store->SetInt("BallCountLevel", 100);
    store->SetInt("BallDamageLevel", 10);
    // The x offset is set beforehand to show that the calculation leaves it alone.
    Cube(6, 3).GetComponent<MeshRenderer>()->material.textureOffset.x = 0.15f;

    CalculateAllRows();

    // 100 × 10 × 3 × 3 = 9000 for this cube; Cube(6, 3) gets 1000 × 81 × 20 = 1620000, shown with
    // one decimal.
    EXPECT_EQ(LeftLabel(Cube(3, 1)), "9K");
    EXPECT_EQ(RightLabel(Cube(3, 1)), "9K");
    EXPECT_EQ(LeftLabel(Cube(6, 3)), "1.6M");
    EXPECT_EQ(LeftLabel(Cube(0, 0)), "");
    EXPECT_EQ(DamageLook(Cube(6, 3)), 0.f);
    EXPECT_EQ(DamageLook(Cube(0, 0)), 0.5f);  // a coloured row starts open
    EXPECT_EQ(Cube(6, 3).GetComponent<MeshRenderer>()->material.textureOffset.x, 0.15f);
}

// With no coloured row, rows 0 and 1 have no power at all yet must be hit once to open.
TEST_F(PascalNumbers, LevelModeTopRowsWithoutColourGetNoPowerAndAnUntouchedLook) {
    RemoteVariables::colored_row_count = 0;

    CalculateAllRows();

    for (const auto& [row, col] : {std::pair{0, 0}, {1, 0}, {1, 1}}) {
        const CubeController& cube = Cube(row, col);
        EXPECT_EQ(cube.cubePower, 0);
        EXPECT_EQ(cube.cubeStartPower, 0);
        EXPECT_EQ(cube.currentStatus, Status::CanBeDamaged);
        EXPECT_EQ(DamageLook(cube), 0.f);
        EXPECT_EQ(LeftLabel(cube), "");
    }
    EXPECT_EQ(Powers(2), (std::vector<int>{1, 2, 1}));
}

TEST_F(PascalNumbers, PowersPastTheIntRangeHoldAtItsEnd) {
    // The base alone is 10^10, past INT_MAX, so even the outer cubes, whose binomial is 1, hold at
    // the limit.
    store->SetInt("BallCountLevel", 100000);
    store->SetInt("BallDamageLevel", 100000);
    CalculateAllRows();
    EXPECT_EQ(Powers(6), std::vector<int>(7, INT_MAX));
    EXPECT_EQ(LeftLabel(Cube(6, 0)), "2.1B");

    UseEndlessMode(true);
    // The outer cubes multiply by 1 and keep the exact number; the next ones would need 6 ×
    // 2000000000 and hold at INT_MAX.
    Row(6).realRowNumber = 2'000'000'000;
    pyramid->CalculatePascalNumbers(6);
    EXPECT_EQ(Powers(6), (std::vector<int>{2'000'000'000, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                                           INT_MAX, 2'000'000'000}));
}

TEST_F(PascalNumbers, CubesTakeTheirIndexFromTheirPlace) {
    for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(Cube(row, col).indexInPyramid, row * (row + 1) / 2 + col);

    // Row index 5 starts at 15 and already has six cubes, so a seventh gets 15 + 6 = 21, one past
    // the row's usual last index.
    CubeController& moved = Cube(6, 6);
    moved.transform().SetParent(&Row(5).transform());
    moved.SetIndexInPyramid();
    EXPECT_EQ(moved.indexInPyramid, 15 + 6);
}
