/*
 * Connects the game to the test driver: it reports the board and the remote values as state, lets
 * a script tap cubes and locks, and hands the driver on to the helpers for the hub, adverts,
 * rewards and the rest. A tap goes from the command's words through range checks to a shown target
 * on the board, and then to a finger that steps the world while it presses. The commands keep
 * references into the game, so it must outlive them.
 */
#include "app/driver/GameDriver.h"

#include <optional>
#include <string>
#include <vector>

#include "app/driver/AdsDriver.h"
#include "app/driver/HubDriver.h"
#include "app/driver/LeaderboardDriver.h"
#include "app/driver/LoadingDriver.h"
#include "app/driver/NetworkDriver.h"
#include "app/driver/RewardDriver.h"
#include "app/driver/TestDriver.h"
#include "app/driver/TutorialDriver.h"
#include "app/host/Game.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "probe/BoardView.h"
#include "probe/Finger.h"
#include "probe/RemoteValues.h"
#include "state/BoardGeometry.h"

static TestDriver::Reply CubeState(const BoardView::Cube& cube) {
    return {{"status", BoardView::NameOf(cube.status)},
            {"power", cube.power},
            {"startPower", cube.startPower},
            {"maxEnteredBalls", cube.maxEnteredBalls},
            {"gift", BoardView::NameOf(cube.gift)},
            {"label", cube.label},
            {"labelShown", cube.labelShown},
            {"giftLabel", cube.giftLabel}};
}

static TestDriver::Reply RowState(const BoardView::Row& row) {
    TestDriver::Reply cubes = TestDriver::Reply::array();
    for (const BoardView::Cube& cube : row.cubes) cubes.push_back(CubeState(cube));
    return {{"realRowNumber", row.realRowNumber}, {"cubes", std::move(cubes)}};
}

// The board of the scene that is loaded.
static void AddBoardState(TestDriver::Reply& state) {
    // A new view is made at each call, so the state follows the scene loaded at that moment rather
    // than the one loaded at registration.
    const BoardView board;
    TestDriver::Reply rows = TestDriver::Reply::array();
    for (const BoardView::Row& row : board.Rows()) rows.push_back(RowState(row));
    state["rows"] = std::move(rows);
    const std::optional<BoardView::Turn> turn = board.turn();
    // With no turn to report, "turn" is null and "balls" is left out altogether, while "rows" is
    // already written; a reader of the state must allow for the missing key.
    if (!turn) {
        state["turn"] = nullptr;
        return;
    }
    state["turn"] = {{"waitingForTurnEnd", turn->waitingForTurnEnd},
                     {"pyramidCompleted", turn->pyramidCompleted},
                     {"willChangePyramidShape", turn->willChangePyramidShape},
                     {"willCreateLock", turn->willCreateLock}};
    state["balls"] = board.balls();
}

// Called first by both tap commands, so a missing board is reported before any complaint about the
// numbers.
static BoardView LoadedBoard() {
    BoardView board;
    if (!board.loaded()) throw TestDriver::Error("no board is loaded");
    return board;
}

// A tap as a player's finger gives it: down on one frame, up on the next.
static TestDriver::Reply Tapped(const std::optional<glm::vec2>& pixel) {
    // The finger's tap has already been tried when this runs: an empty pixel means the point could
    // not be placed on the screen, otherwise the reply tells where the tap landed and how many
    // frames it took.
    if (!pixel) throw TestDriver::Error("that point is not in front of the camera");
    return {{"ok", true}, {"x", pixel->x}, {"y", pixel->y}, {"frames", Finger::framesPerTap}};
}

static Finger FingerOn(World& world) {
    Input* input = Input::Of(world);
    if (!input) throw TestDriver::Error("this run takes no pointer input");
    // The finger steps the world itself, in the game's fixed step, so a tap command moves the game
    // on before it replies. The finger borrows both the input and the world, and is used up within
    // the tap that asked for it.
    return Finger(*input, [&world] { world.Step(Game::fixedStep); });
}

// R is the row index from 0 at the apex, C the place in the row; a gift box sits where its cube
// does.
static TestDriver::Reply TapCube(World& world, const std::vector<std::string>& words) {
    const BoardView board = LoadedBoard();
    const int row = TestDriver::ParseInt(words[1], "R", 0, BoardGeometry::rowCount - 1);
    // The row bounds the column, as row r of the pyramid has r + 1 places: row 0 takes only C = 0,
    // row 3 takes 0 to 3.
    const int col = TestDriver::ParseInt(words[2], "C", 0, row);
    const std::vector<BoardView::Row> rows = board.Rows();
    // The range above comes from the board's geometry; the rows actually present may be fewer, so
    // the index is checked against them too before it is used.
    if (row >= static_cast<int>(rows.size()))
        throw TestDriver::Error("there is no row " + words[1]);
    const std::vector<BoardView::Cube>& cubes = rows[row].cubes;
    const std::string name = "cube " + words[1] + " " + words[2];
    if (col >= static_cast<int>(cubes.size())) throw TestDriver::Error("there is no " + name);
    if (!cubes[col].shown) throw TestDriver::Error(name + " is not shown");
    return Tapped(FingerOn(world).Tap(cubes[col].position));
}

// ROW is the lock's row number (6 or 7), INDEX its place in the row; the tap lands on the middle
// of its button's tap target.
static TestDriver::Reply TapLock(World& world, const std::vector<std::string>& words) {
    const BoardView board = LoadedBoard();
    const int row = TestDriver::ParseInt(words[1], "ROW", 1, BoardGeometry::rowCount);
    const int index = TestDriver::ParseInt(words[2], "INDEX", 0, row - 1);
    const std::string name = "lock " + words[1] + " " + words[2];
    const std::vector<std::vector<BoardView::Lock>> groups = board.LockRows();
    if (row > static_cast<int>(groups.size()))
        throw TestDriver::Error("there is no lock row " + words[1]);
    // Lock rows are numbered from 1 but the groups are indexed from 0: ROW 6 reads groups[5], and
    // its INDEX runs from 0 to 5.
    const std::vector<BoardView::Lock>& group = groups[row - 1];
    if (index >= static_cast<int>(group.size())) throw TestDriver::Error("there is no " + name);
    const BoardView::Lock& lock = group[index];
    // Checked from the most basic lack to the least, so the error names the first thing missing.
    // The last check also guards the dereference of the target in the tap below.
    if (!lock.hasButton) throw TestDriver::Error(name + " has no button tagged \"Lock\"");
    if (!lock.buttonShown) throw TestDriver::Error(name + " is not shown");
    if (!lock.target) throw TestDriver::Error(name + " has nothing to tap");
    return Tapped(FingerOn(world).Tap(*lock.target));
}

static TestDriver::Reply Tap(World& world, const TestDriver::Arguments& a) {
    // The word count comes first, as this test and both tap functions then index the words without
    // checking.
    if (a.words.size() != 3 || (a.words[0] != "cube" && a.words[0] != "lock"))
        throw TestDriver::Error("usage: tap cube R C | tap lock ROW INDEX");
    return a.words[0] == "cube" ? TapCube(world, a.words) : TapLock(world, a.words);
}

void AddGameToDriver(TestDriver& driver, Game& game) {
    driver.AddStateField(
        [](TestDriver::Reply& state) { state["remote"] = RemoteValues::InForce(); });
    driver.AddStateField(AddBoardState);
    driver.AddCommand(
        "tap", "tap cube R C | tap lock ROW INDEX",
        [&world = game.world](const TestDriver::Arguments& a) { return Tap(world, a); });
    // Nobody can press play while the store's dialog covers the screen.
    AddHubToDriver(driver, [&game] { return game.review.dialogShown(); });
    AddAdsToDriver(driver, game.ads);
    AddRewardsToDriver(driver);
    AddLeaderboardToDriver(driver);
    AddTutorialToDriver(driver);
    AddNetworkToDriver(driver, game);
    AddLoadingToDriver(driver, game.world, game.review);
}
