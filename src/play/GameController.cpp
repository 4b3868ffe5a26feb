/*
 * Decides when a turn is over and when the pyramid is complete, in coroutines that balls start
 * through ControlTurnEnd and ControlPyramidCompleted. An empty ball parent hands the end of the
 * turn to the ButtonHandler. A complete pyramid is reported to it in level mode; in endless mode
 * the routine waits until RefreshScene clears waitingForTurnEnd, then grows two rows. The row
 * queries fold the saved endless row count into the rows the board can show.
 */
#include "play/GameController.h"

#include <cassert>

#include "board/CubeController.h"
#include "board/PyramidController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/BoardTimes.h"
#include "state/PrefKeys.h"

void GameController::Awake() {
    assert(pyramid && pyramidController && ballParent &&
           "the scene wires the pyramid and the ball parent");
    assert(audioSource && cubeCollisionSound && damageSound && moneySpentSound &&
           levelCompletedSound && "the scene wires the board's sounds");
}

void GameController::Start() { lastClickedCube.Reset(); }

void GameController::RefreshScene() { waitingForTurnEnd = false; }

void GameController::ControlTurnEnd() { StartCoroutine(ControlTurnEndHelper()); }

void GameController::ControlPyramidCompleted() { StartCoroutine(ControlPyramidCompletedHelper()); }

// Passes once a turn: the end of the turn puts a new waiting ball under the ball parent, so the
// checks of later last balls find it there.
Routine GameController::ControlTurnEndHelper() {
    // A ball that entered an open cube is still under the ball parent when it starts this check,
    // and is destroyed only afterwards; counting at once would find it there.
    co_await WaitForSeconds(turnEndDelay);
    // A check that still finds balls just ends, leaving the turn to the check of a later last
    // ball.
    if (ballParent->childCount() == 0 && ButtonHandler::instance)
        ButtonHandler::instance->ReplayLevel();
}

// Runs its scan inside the contact that opened a cube, so only the last cube to open finds the
// pyramid complete. The endless pyramid is rebuilt only once no ball flies any more.
Routine GameController::ControlPyramidCompletedHelper() {
    pyramidCompleted = AllCubesOpen();
    if (!pyramidCompleted) co_return;
    if (RemoteVariables::use_level_based_gameplay) {
        if (ButtonHandler::instance) ButtonHandler::instance->NewPyramidUnlocked();
        Prefs().SetBool(PrefKeys::cubePowersSaved, false);
        co_return;
    }
    co_await WaitWhile([this] { return waitingForTurnEnd; });
    GrowPyramidRow(BoardGeometry::rowCount - 1);
    co_await WaitForSeconds(BoardTimes::growthRowDelay);
    GrowPyramidRow(BoardGeometry::rowCount);
}

// Judges by remaining power, not by status, and stops at the first cube with any left. A ball
// brings the power to 0 before it asks for this check.
bool GameController::AllCubesOpen() const {
    for (int row = 0; row < BoardGeometry::rowCount; ++row)
        for (const CubeController* cube : pyramidController->RowCubes(row))
            if (cube->cubePower > 0) return false;
    return true;
}

// Returns without waiting for the row to be built, so the caller's delay alone sets the gap
// between the starts of two rows.
void GameController::GrowPyramidRow(int rowNumber) {
    pyramidController->StartCoroutine(
        pyramidController->InstantiatePyramidNewRow(rowNumber, false));
}

int GameController::GetCurrentRowNumber() const {
    if (RemoteVariables::use_level_based_gameplay) return BoardGeometry::rowCount;
    const int rows =
        Prefs().GetInt(PrefKeys::endlessBoard.totalRowNumber, BoardGeometry::startRowCount);
    // Up to 7 rows the count stands as it is. Beyond that it alternates by parity: 8 gives 6, 9
    // gives 7, 10 gives 6.
    if (rows <= BoardGeometry::rowCount) return rows;
    return rows % 2 == 0 ? BoardGeometry::rowCount - 1 : BoardGeometry::rowCount;
}

int GameController::GetNextRowNumber() const {
    // Widened so that adding 1 cannot overflow at the largest saved int.
    const long long rows = Prefs().GetInt(PrefKeys::endlessBoard.totalRowNumber, 0);
    if (rows + 1 <= BoardGeometry::rowCount) return static_cast<int>(rows + 1);
    // Tests the parity of the count before the step, so the result matches what
    // GetCurrentRowNumber gives in endless mode one row later: 7 leads to 6, and 8 to 7.
    return rows % 2 == 1 ? BoardGeometry::rowCount - 1 : BoardGeometry::rowCount;
}

GameObject* GameController::GetCurrentOpenedGiftbox() const {
    const int rows = GetCurrentRowNumber();
    if (rows <= 0) return nullptr;
    GameObject* opened = nullptr;
    for (int row = 0; row < rows; ++row) {
        // Empty places in a row are skipped, and a later match replaces an earlier one, so the
        // scan runs through to the last row.
        for (CubeController* cube : pyramidController->RowCubes(row))
            if (cube && cube->currentGiftStatus == CubeController::GiftBoxStatus::OpenedGiftBox)
                opened = &cube->gameObject();
    }
    return opened;
}

PreferenceStore& GameController::Prefs() const { return *world().services.prefs; }
