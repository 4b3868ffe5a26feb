/*
 * Puts the state of the loaded scene's board into the test driver's state reply, next to the
 * remote variables. AddGameToDriver registers two callbacks. The board one goes from
 * ButtonHandler::instance to the game controller and its pyramid, then builds nested JSON from
 * rows to cubes. Nothing is cached between calls, so a reply describes the board at the moment it
 * is asked for.
 */
#include "app/GameDriver.h"

#include "app/TestDriver.h"
#include "board/CubeController.h"
#include "board/RowController.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"

// The returned text is what a script sees as a cube's status, so renaming one changes the driver's
// output. A value outside the enumerators gives an empty string.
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

// A null label and an object without a TextMesh both give an empty string, so callers may pass
// optional labels unchecked.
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

// Children without a CubeController are left out, so a cube's place in the array counts cubes, not
// child indices. A realRowNumber of 0 is also what a row without a RowController reports.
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
    // Looked up anew at each call because the hub belongs to the scene; a kept pointer could
    // outlive it.
    const GameController* board =
        ButtonHandler::instance ? ButtonHandler::instance->gameController : nullptr;
    TestDriver::Reply rows = TestDriver::Reply::array();
    if (board && board->pyramid)
        for (const Transform* row : board->pyramid->transform().Children())
            rows.push_back(RowState(*row));
    state["rows"] = std::move(rows);
    // Without a board, rows is an empty array and turn is null. A board without a pyramid also has
    // empty rows but still fills turn, so turn is what tells the two apart.
    if (!board) {
        state["turn"] = nullptr;
        return;
    }
    state["turn"] = {{"waitingForTurnEnd", board->waitingForTurnEnd},
                     {"pyramidCompleted", board->pyramidCompleted},
                     {"willChangePyramidShape", board->willChangePyramidShape},
                     {"willCreateLock", board->willCreateLock}};
}

void AddGameToDriver(TestDriver& driver) {
    driver.AddStateField(
        [](TestDriver::Reply& state) { state["remote"] = RemoteVariables::ToJson(); });
    driver.AddStateField(AddBoardState);
}
