/*
 * Launches whole games and reads their state back through BoardView and HubView: boards restored
 * by the next run, the scene chosen for a saved level, the course of a volley and the sale of
 * locks. Runs that share a TempDir hand their saved state on through that folder, and each one
 * goes out of scope before the next is launched. Prefs and remote values are set before a run's
 * first step, so that the board is built from them. BoardView is not given a run, so it is read
 * while the run in question is alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "probe/BoardView.h"
#include "probe/HubView.h"
#include "state/PrefKeys.h"
#include "support/BoardTaps.h"
#include "support/LaunchedGame.h"
#include "support/TempDir.h"

namespace {

using Status = BoardView::CubeStatus;

constexpr const char* levelMode = "use_level_based_gameplay";

// Turning level mode off is what makes a run endless. Each endless run here does so before its
// first step, even on a folder where an earlier run already did.
void PlayEndless(LaunchedGame& run) { run.game.remoteConfig.Set(levelMode, false); }

// A first run on the folder: the saved state is created, so what a later run sets before its
// start is what it starts from.
void Install(const std::filesystem::path& dataDir, bool endless) {
    LaunchedGame run(LaunchedGame::OnDisk(dataDir));
    if (endless) PlayEndless(run);
    ASSERT_TRUE(run.StepUntil([&run] { return run.InScene("Level 1"); }, 5));
}

// A board built and saved: the first build, the play-button routine and its save.
struct Settled {
    std::vector<BoardView::Row> rows;
    std::optional<BoardView::Turn> turn;
};

// setUp edits the prefs between launch and first step, so the board is built from its values. The
// result holds its own copies of the rows and the turn, which outlive the run.
Settled SettledBoard(const std::filesystem::path& dataDir, bool endless,
                     const std::function<void(PreferenceStore&)>& setUp = {}) {
    LaunchedGame run(LaunchedGame::OnDisk(dataDir));
    if (endless) PlayEndless(run);
    if (setUp) setUp(run.game.prefs);
    // ASSERT needs a void function, so this is an EXPECT: a run that never becomes idle is
    // reported, and the caller still gets whatever the board holds.
    EXPECT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 10));
    run.Advance(0.2);
    const BoardView board;
    return {board.Rows(), board.turn()};
}

// A bought lock drops out of this list, so its size tells of a sale: five on the fresh endless
// board, four after one purchase.
std::vector<BoardView::Lock> ShownLocks() {
    std::vector<BoardView::Lock> shown;
    for (const BoardView::Lock& lock : BoardView().Locks())
        if (lock.shown) shown.push_back(lock);
    return shown;
}

}  // namespace

TEST(BoardView, AnEndlessBoardComesBackInTheNextRun) {
    TempDir dir;
    Install(dir.path(), true);
    // The board an earlier turn saved: cube 7 (row 4, column 2) opened, and the first row-6 lock
    // bought, which freed cubes 15 to 17.
    const auto saved = [](PreferenceStore& prefs) {
        // Cubes are numbered row by row from the apex, so zero-based (row, col) is entry row *
        // (row + 1) / 2 + col. (3, 1) is 6 + 1 = 7, the 0 between 4 and 12; (5, 3) is 15 + 3 = 18,
        // a 60.
        prefs.SetIntArray(PrefKeys::endlessBoard.currentPowers,
                          {0, 0, 0,  0,  0,  0,  4, 0, 12, 4,   5,   20,  30, 20,
                           5, 6, 30, 60, 60, 30, 6, 7, 42, 105, 140, 105, 42, 7});
        // Entries 18 to 20 are the right half of the sixth row, and 21 to 27 are the whole bottom
        // row.
        std::vector<bool> locked(28, false);
        for (int cube = 18; cube < 28; ++cube) locked[cube] = true;
        prefs.SetBoolArray(PrefKeys::endlessBoard.lockedCubes, locked);
    };

    const Settled first = SettledBoard(dir.path(), true, saved);
    // Without a setUp, whatever matches the first run here has come from the folder.
    const Settled second = SettledBoard(dir.path(), true);

    ASSERT_EQ(first.rows.size(), 7u);
    EXPECT_EQ(second.rows, first.rows);
    const auto cube = [&first](int row, int col) { return first.rows[row].cubes[col]; };
    EXPECT_EQ(cube(3, 1).status, Status::Unlocked);
    // The saved current power of this cube is 0, so its start power has to come from elsewhere. It
    // equals the 12 of its mirror cube, entry 8.
    EXPECT_EQ(cube(3, 1).startPower, 12);
    EXPECT_EQ(cube(5, 2).status, Status::CanBeDamaged);
    EXPECT_TRUE(cube(5, 2).labelShown);
    // Text and visibility are separate: a locked cube's label already carries its power but stays
    // hidden.
    EXPECT_EQ(cube(5, 3).status, Status::Locked);
    EXPECT_EQ(cube(5, 3).label, "60");
    EXPECT_FALSE(cube(5, 3).labelShown);
    // 20 is the middle of 1 6 15 20 15 6 1, the number of ways down from the apex to each bottom
    // cube. The saved power of this cube, 140, is 7 * 20.
    EXPECT_EQ(cube(6, 3).maxEnteredBalls, 20);
    ASSERT_TRUE(first.turn);
    EXPECT_FALSE(first.turn->willChangePyramidShape);
    EXPECT_FALSE(first.turn->waitingForTurnEnd);
}

TEST(BoardView, ALevelPyramidIsComputedOnceAndComesBackInTheNextRun) {
    TempDir dir;
    // There is no Install before this: the run is itself the first on the folder and computes the
    // pyramid.
    const Settled first = SettledBoard(dir.path(), false);
    // Upgrades bought since would change a computed pyramid, not a saved one.
    const Settled second = SettledBoard(dir.path(), false, [](PreferenceStore& prefs) {
        prefs.SetInt(PrefKeys::ballDamageLevel, 3);
    });

    ASSERT_EQ(first.rows.size(), 7u);
    EXPECT_EQ(second.rows, first.rows);
    EXPECT_EQ(first.rows[0].cubes[0].status, Status::Unlocked);
    EXPECT_EQ(first.rows[6].cubes[3].power, 1620);
    // 1620 is 1.62 thousand, shown with one decimal.
    EXPECT_EQ(first.rows[6].cubes[3].label, "1.6K");
    // Rows are indexed from 0, but realRowNumber counts from 1.
    EXPECT_EQ(first.rows[6].realRowNumber, 7);
}

TEST(BoardView, TheLoadingSceneHandsOverToTheLevelSceneOfTheSavedLevel) {
    TempDir dir;
    {
        // This run is never stepped; it only stores the level, and the block ends it before the
        // next run opens the folder.
        LaunchedGame earlier(LaunchedGame::OnDisk(dir.path()));
        earlier.game.prefs.SetInt(PrefKeys::level, 12);
    }
    LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
    // The scene's number is not the level's: level 12 is played in "Level 2".
    EXPECT_TRUE(run.StepUntil([&run] { return run.InScene("Level 2"); }, 5))
        << run.game.world.scenes.activeScene().name;
}

// The turn: the play button, the volley, the balls on the board, the end of the turn.
TEST(BoardView, AVolleyPlaysAndTheTurnEndsWithOneBallWaiting) {
    LaunchedGame run(LaunchedGame::InMemory());
    ASSERT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 10));
    EXPECT_EQ(BoardView().balls(), 1) << "the ball waiting on the launcher";

    ASSERT_TRUE(run.finger.Press(HubView::startGame));
    // 1.5 seconds has to fall inside the turn, and the 10 seconds further down have to reach past
    // its end, so a change to the pace of a volley can break either check.
    run.Advance(1.5);
    EXPECT_TRUE(BoardView().turn()->waitingForTurnEnd);
    EXPECT_GT(BoardView().balls(), 1) << "the open top rows emit";

    run.Advance(10);
    EXPECT_FALSE(BoardView().turn()->waitingForTurnEnd);
    EXPECT_EQ(BoardView().balls(), 1);
    EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::launchCount), 1);
}

// A coin lock of the fresh endless board, bought by a tap on its button, frees the cubes under
// it; a tap on an open cube is taken too.
TEST(BoardView, ATapOnALockBuysItAndFreesItsCubes) {
    TempDir dir;
    Install(dir.path(), true);
    LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
    PlayEndless(run);
    run.game.prefs.SetInt(PrefKeys::coins, 100);
    ASSERT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 10));

    ASSERT_TRUE(TapLock(run.finger, 6, 0));
    // TapLock names the row from 1, while Rows() is indexed from 0, so lock row 6 is entry 5.
    const std::vector<BoardView::Cube> row6 = BoardView().Rows()[5].cubes;
    // Freed cubes are not open yet: they go from Locked to CanBeDamaged. The first lock covers
    // columns 0 to 2, and column 3 belongs to the next one.
    for (int col = 0; col < 3; ++col) EXPECT_EQ(row6[col].status, Status::CanBeDamaged) << col;
    EXPECT_EQ(row6[3].status, Status::Locked);
    EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::coins), 100 - 80);
    EXPECT_TRUE(TapCube(run.finger, 3, 1));
}

// The endless board's locks at their prices; buying one with exactly its price leaves nothing
// for the next, which flashes the not-enough-money image instead.
TEST(BoardView, EndlessModeLocksSellAtTheirPricesAndEveryVolleyCompletesALevel) {
    TempDir dir;
    {
        LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
        PlayEndless(run);
        ASSERT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 5));
        const std::vector<BoardView::Lock> fresh = ShownLocks();
        struct Expected {
            int row, index;
            bool buyable;
            int price;
        };
        // Within a row, each further lock adds a tenth of the first one's price: 80, 88, then 160,
        // 176, 192. The row 7 locks are shown but cannot be bought while row 6 still has its own.
        const Expected expected[] = {{6, 0, true, 80},
                                     {6, 1, true, 88},
                                     {7, 0, false, 160},
                                     {7, 1, false, 176},
                                     {7, 2, false, 192}};
        // Fatal on a mismatch, because the loop indexes expected by the size of fresh.
        ASSERT_EQ(fresh.size(), std::size(expected));
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(fresh[i].row, expected[i].row) << "lock " << i;
            EXPECT_EQ(fresh[i].index, expected[i].index) << "lock " << i;
            EXPECT_EQ(fresh[i].buyable, expected[i].buyable) << "lock " << i;
            EXPECT_EQ(fresh[i].price, expected[i].price) << "lock " << i;
        }
        ASSERT_TRUE(run.finger.Press(HubView::startGame));
        ASSERT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 30));
        EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::level), 2) << "the volley completed level 1";
    }

    LaunchedGame run(LaunchedGame::OnDisk(dir.path()));
    PlayEndless(run);
    // Overwrites whatever the volley earned, so the balance is exactly the price of the first
    // lock.
    run.game.prefs.SetInt(PrefKeys::coins, 80);
    ASSERT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 5));
    ASSERT_TRUE(TapLock(run.finger, 6, 0));
    run.Frames(30);
    EXPECT_EQ(run.game.prefs.GetInt(PrefKeys::coins), 0) << "exactly enough";
    EXPECT_EQ(ShownLocks().size(), 4u);
    EXPECT_FALSE(HubView().notEnoughMoneyShown());
    // The sale also has to show in the saved flags: 15 to 17 are the cubes of the bought lock, and
    // 18 is the first one of the lock still standing.
    const std::vector<bool> locked =
        run.game.prefs.GetBoolArray(PrefKeys::endlessBoard.lockedCubes);
    ASSERT_EQ(locked.size(), 28u);
    for (int cube : {15, 16, 17}) EXPECT_FALSE(locked[cube]) << "cube " << cube;
    EXPECT_TRUE(locked[18]);

    ASSERT_TRUE(TapLock(run.finger, 6, 1));
    // The image only flashes, so it is looked for within a few frames of the tap.
    run.Frames(5);
    EXPECT_TRUE(HubView().notEnoughMoneyShown()) << "88 with no coins left";
    // The refused tap leaves its lock in place, so the count stays at four.
    EXPECT_EQ(ShownLocks().size(), 4u);
}
