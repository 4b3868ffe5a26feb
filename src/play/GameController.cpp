#include "play/GameController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "board/CubeController.h"
#include "board/PyramidController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/ButtonHandler.h"
#include "progress/CompletionBanner.h"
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

void GameController::Start() {
    lastClickedCube.Reset();
    canBeGiftCubeRowIndices.clear();
    canBeGiftCubeColIndices.clear();
}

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
    if (ButtonHandler::instance && ButtonHandler::instance->completionBanner)
        ButtonHandler::instance->completionBanner->Show();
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

void GameController::GenerateGiftbox() { GenerateGiftboxOn(PrefKeys::level); }

void GameController::GenerateGiftboxLevelVersion() { GenerateGiftboxOn(PrefKeys::launchCount); }

// The counter has been raised for the turn just played. 0 never qualifies, although it is a
// multiple of every frequency: a fresh install gets no gift box before its first turn.
void GameController::GenerateGiftboxOn(const char* counterKey) {
    const int frequency = RemoteVariables::gift_box_frequency;
    if (frequency == 0) return;
    const int counter = Prefs().GetInt(counterKey);
    if (counter < 1 || counter % frequency != 0) return;
    for (int row = firstGiftRow; row < GetCurrentRowNumber(); ++row) {
        const std::vector<CubeController*> cubes = pyramidController->RowCubes(row);
        // Not at either end of the row: col runs from 1 to row − 1.
        for (int col = 1; col < row && col < static_cast<int>(cubes.size()); ++col) {
            if (!cubes[col] || cubes[col]->currentStatus != CubeController::Status::Unlocked)
                continue;
            canBeGiftCubeRowIndices.push_back(row);
            canBeGiftCubeColIndices.push_back(col);
        }
    }
    MakeGiftboxOfCandidate();
    canBeGiftCubeRowIndices.clear();
    canBeGiftCubeColIndices.clear();
}

// The candidates stay listed afterwards, as they were drawn from.
void GameController::GenerateGiftboxTest() {
    for (int row = 0; row < GetCurrentRowNumber(); ++row) {
        const std::vector<CubeController*> cubes = pyramidController->RowCubes(row);
        for (int col = 0; col < static_cast<int>(cubes.size()); ++col) {
            if (!cubes[col] || cubes[col]->currentStatus != CubeController::Status::Unlocked)
                continue;
            canBeGiftCubeRowIndices.push_back(row);
            canBeGiftCubeColIndices.push_back(col);
        }
    }
    MakeGiftboxOfCandidate();
}

void GameController::MakeGiftboxOfCandidate() {
    const int count = static_cast<int>(canBeGiftCubeRowIndices.size());
    if (count == 0) return;
    const int picked = world().random.Range(0, count);
    pyramidController->CubeAt(canBeGiftCubeRowIndices[picked], canBeGiftCubeColIndices[picked])
        ->MakeGiftbox();
}

void GameController::SetClickedCube(GameObject& currentCube) {
    lastClickedCube = currentCube.handle();
}

void GameController::SuccessfulGiftOpen(const std::string& multiplier) {
    auto* cube = lastClickedCube ? lastClickedCube->GetComponent<CubeController>() : nullptr;
    if (!cube) {
        spdlog::warn("Possible error");
        return;
    }
    cube->OpenGiftbox(multiplier);
    lastClickedCube.Reset();
}

void GameController::UnsuccessfulGiftOpen(GameObject& currentCube) {
    if (auto* cube = currentCube.GetComponent<CubeController>()) cube->UnmakeGiftbox();
}

void GameController::CloseGiftIfNotPressed() {
    for (CubeController* cube : CurrentCubes())
        if (cube->currentGiftStatus == CubeController::GiftBoxStatus::ClosedGiftBox)
            cube->UnmakeGiftbox();
}

void GameController::ClosePreviousOpenedGiftBox() {
    for (CubeController* cube : CurrentCubes())
        if (cube->currentGiftStatus == CubeController::GiftBoxStatus::OpenedGiftBox)
            cube->MakeOpenedGiftboxNormalCube();
}

std::vector<CubeController*> GameController::CurrentCubes() const {
    std::vector<CubeController*> cubes;
    for (int row = 0; row < GetCurrentRowNumber(); ++row)
        for (CubeController* cube : pyramidController->RowCubes(row))
            if (cube) cubes.push_back(cube);
    return cubes;
}

// Each cube counts alike, as the share of its own power worn down (an open cube is all worn): a
// summed power would leave the bar still for the first turns, when the bottom rows hold most of it.
float GameController::WornShare() const {
    const std::vector<CubeController*> cubes = CurrentCubes();
    if (cubes.empty()) return 0.f;
    float worn = 0.f;
    for (const CubeController* cube : cubes) {
        if (cube->cubeStartPower <= 0 || cube->cubePower <= 0) {
            worn += 1.f;
            continue;
        }
        const int left = std::min(cube->cubePower, cube->cubeStartPower);
        worn += 1.f - static_cast<float>(left) / static_cast<float>(cube->cubeStartPower);
    }
    return worn / static_cast<float>(cubes.size());
}

PreferenceStore& GameController::Prefs() const { return *world().services.prefs; }
