#include "app/driver/GameDriver.h"

#include <string>

#include "app/driver/AdsDriver.h"
#include "app/driver/HubDriver.h"
#include "app/driver/LeaderboardDriver.h"
#include "app/driver/LoadingDriver.h"
#include "app/driver/NetworkDriver.h"
#include "app/driver/RewardDriver.h"
#include "app/driver/TestDriver.h"
#include "app/driver/TutorialDriver.h"
#include "app/host/Game.h"
#include "board/CubeController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "probe/Finger.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/Tags.h"

static const char* StatusName(CubeController::Status status) {
    switch (status) {
        case CubeController::Status::Locked:
            return "Locked";
        case CubeController::Status::CanBeDamaged:
            return "CanBeDamaged";
        case CubeController::Status::Unlocked:
            return "Unlocked";
    }
    return "";
}

static const char* GiftName(CubeController::GiftBoxStatus status) {
    switch (status) {
        case CubeController::GiftBoxStatus::NoGiftBox:
            return "NoGiftBox";
        case CubeController::GiftBoxStatus::ClosedGiftBox:
            return "ClosedGiftBox";
        case CubeController::GiftBoxStatus::OpenedGiftBox:
            return "OpenedGiftBox";
    }
    return "";
}

static std::string LabelText(const GameObject* label) {
    const auto* text = label ? label->GetComponent<TextMesh>() : nullptr;
    return text ? text->text : "";
}

static TestDriver::Reply CubeState(const CubeController& cube) {
    return {{"status", StatusName(cube.currentStatus)},
            {"power", cube.cubePower},
            {"startPower", cube.cubeStartPower},
            {"maxEnteredBalls", cube.maxEnteredBalls},
            {"gift", GiftName(cube.currentGiftStatus)},
            {"label", LabelText(cube.leftText)},
            {"labelShown", cube.leftText && cube.leftText->activeInHierarchy()},
            {"giftLabel", LabelText(cube.leftGiftboxText)}};
}

static TestDriver::Reply RowState(const Transform& row) {
    TestDriver::Reply cubes = TestDriver::Reply::array();
    for (const Transform* cube : row.Children())
        if (const auto* controller = cube->gameObject().GetComponent<CubeController>())
            cubes.push_back(CubeState(*controller));
    const auto* rowController = row.gameObject().GetComponent<RowController>();
    return {{"realRowNumber", rowController ? rowController->realRowNumber : 0},
            {"cubes", std::move(cubes)}};
}

// The board of the scene that is loaded, as its hub holds it.
static void AddBoardState(TestDriver::Reply& state) {
    const GameController* board =
        ButtonHandler::instance ? ButtonHandler::instance->gameController : nullptr;
    TestDriver::Reply rows = TestDriver::Reply::array();
    if (board && board->pyramid)
        for (const Transform* row : board->pyramid->transform().Children())
            rows.push_back(RowState(*row));
    state["rows"] = std::move(rows);
    if (!board) {
        state["turn"] = nullptr;
        return;
    }
    state["turn"] = {{"waitingForTurnEnd", board->waitingForTurnEnd},
                     {"pyramidCompleted", board->pyramidCompleted},
                     {"willChangePyramidShape", board->willChangePyramidShape},
                     {"willCreateLock", board->willCreateLock}};
    state["balls"] = board->ballParent ? board->ballParent->childCount() : 0;
}

static GameController& LoadedBoard() {
    GameController* board =
        ButtonHandler::instance ? ButtonHandler::instance->gameController : nullptr;
    if (!board) throw TestDriver::Error("no board is loaded");
    return *board;
}

static Transform& ChildAt(const Transform* parent, int index, const std::string& what) {
    Transform* child = parent ? parent->GetChild(index) : nullptr;
    if (!child) throw TestDriver::Error("there is no " + what);
    return *child;
}

// A tap as a player's finger gives it: down on one frame, up on the next.
static TestDriver::Reply Tapped(const std::optional<glm::vec2>& pixel) {
    if (!pixel) throw TestDriver::Error("that point is not in front of the camera");
    return {{"ok", true}, {"x", pixel->x}, {"y", pixel->y}, {"frames", Finger::framesPerTap}};
}

static Finger FingerOn(World& world) {
    Input* input = Input::Of(world);
    if (!input) throw TestDriver::Error("this run takes no pointer input");
    return Finger(*input, [&world] { world.Step(Game::fixedStep); });
}

// R is the row index from 0 at the apex, C the place in the row; a gift box sits where its cube
// does.
static TestDriver::Reply TapCube(const std::vector<std::string>& words) {
    GameController& board = LoadedBoard();
    const int row = TestDriver::ParseInt(words[1], "R", 0, BoardGeometry::rowCount - 1);
    const int col = TestDriver::ParseInt(words[2], "C", 0, row);
    const Transform& rowObject =
        ChildAt(board.pyramid ? &board.pyramid->transform() : nullptr, row, "row " + words[1]);
    const Transform& cube = ChildAt(&rowObject, col, "cube " + words[1] + " " + words[2]);
    if (!cube.gameObject().activeInHierarchy())
        throw TestDriver::Error("cube " + words[1] + " " + words[2] + " is not shown");
    return Tapped(FingerOn(board.world()).Tap(cube.position()));
}

static GameObject* LockButton(const Transform& lock) {
    for (Transform* child : lock.Children())
        if (child->gameObject().tag == Tags::lock) return &child->gameObject();
    return nullptr;
}

// ROW is the lock's row number (6 or 7), INDEX its place in the row; the tap lands on the middle
// of its button's tap target.
static TestDriver::Reply TapLock(const std::vector<std::string>& words) {
    GameController& board = LoadedBoard();
    const int row = TestDriver::ParseInt(words[1], "ROW", 1, BoardGeometry::rowCount);
    const int index = TestDriver::ParseInt(words[2], "INDEX", 0, row - 1);
    const std::string name = "lock " + words[1] + " " + words[2];
    const Transform& lock =
        ChildAt(&ChildAt(board.locks, row - 1, "lock row " + words[1]), index, name);
    GameObject* button = LockButton(lock);
    if (!button) throw TestDriver::Error(name + " has no button tagged \"Lock\"");
    if (!button->activeInHierarchy()) throw TestDriver::Error(name + " is not shown");
    const auto* target = button->GetComponent<Collider>();
    if (!target) throw TestDriver::Error(name + " has nothing to tap");
    return Tapped(FingerOn(board.world()).Tap(*target));
}

static TestDriver::Reply Tap(const TestDriver::Arguments& a) {
    if (a.words.size() != 3 || (a.words[0] != "cube" && a.words[0] != "lock"))
        throw TestDriver::Error("usage: tap cube R C | tap lock ROW INDEX");
    return a.words[0] == "cube" ? TapCube(a.words) : TapLock(a.words);
}

void AddGameToDriver(TestDriver& driver, Game& game) {
    driver.AddStateField(
        [](TestDriver::Reply& state) { state["remote"] = RemoteVariables::ToJson(); });
    driver.AddStateField(AddBoardState);
    driver.AddCommand("tap", "tap cube R C | tap lock ROW INDEX", Tap);
    // Nobody can press play while the store's dialog covers the screen.
    AddHubToDriver(driver, [&game] { return game.review.dialogShown(); });
    AddAdsToDriver(driver, game.ads);
    AddRewardsToDriver(driver);
    AddLeaderboardToDriver(driver);
    AddTutorialToDriver(driver);
    AddNetworkToDriver(driver, game);
    AddLoadingToDriver(driver, game.world, game.review);
}
