/*
 * Builds the pyramid in timed coroutines, gives its cubes their powers and carries cube data
 * between the scene, the saved board and the ball-count calculation. Awake finds the
 * GameController, then Start launches InstantiatePyramid, which runs one overlapping row routine
 * per row and takes the ball counts last. A row routine creates its cubes, lets them rise and ends
 * in a finish step for endless or level mode. Growth enters at the same row routine with
 * firstPyramidInstantiate false. Rows and cubes are found by child index, while indexInPyramid
 * ties a cube to its saved entry, so both must be right before a save or restore.
 */
#include "board/PyramidController.h"

#include <spdlog/spdlog.h>

#include <cassert>
#include <optional>
#include <vector>

#include "board/BallFlow.h"
#include "board/CubeController.h"
#include "board/LockController.h"
#include "board/LockDrops.h"
#include "board/PascalArithmetic.h"
#include "board/PyramidGrowth.h"
#include "board/RowController.h"
#include "board/RowPowers.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/SavedBoard.h"
#include "state/Tags.h"

using Status = CubeController::Status;
using GiftBoxStatus = CubeController::GiftBoxStatus;

// nCr(4, 2) is 4 × 3 = 12 divided by 2! = 2, so 6.
int PyramidController::nCr(int n, int r) { return PascalArithmetic::nCr(n, r); }

int PyramidController::nPr(int n, int r) { return PascalArithmetic::nPr(n, r); }

void PyramidController::Awake() {
    if (GameObject* found = world().FindWithTag(Tags::gameController))
        gameController = found->GetComponent<GameController>();
    assert(gameController && "the pyramid stands on a board with its GameController");
    // Read once, so the GameController must already hold its lock root when the pyramid awakes; a
    // later change there is not seen here.
    locks = gameController->locks;
}

// Building waits for Start because its first step already asks the gameController that Awake looks
// up.
void PyramidController::Start() { StartCoroutine(InstantiatePyramid()); }

// Level mode is tested first and wins if both flags are set. The endless branches read the row's
// realRowNumber, so it must be set before this runs. The last branch also takes the locks from the
// saved board, not from the cubes, which is why a growth writes its locks to the store before it
// calls this.
void PyramidController::CalculatePascalNumbers(int rowNumber) {
    const std::vector<CubeController*> row = RowCubes(rowNumber);
    if (RemoteVariables::use_level_based_gameplay) {
        RowPowers::LevelMode(row, rowNumber);
    } else if (RemoteVariables::use_free_rows) {
        RowPowers::FreeRows(row, rowNumber, RealRowNumber(rowNumber));
    } else {
        RowPowers::Endless(row, rowNumber, RealRowNumber(rowNumber), EndlessBoard().LockedCubes());
    }
}

void PyramidController::FindEnterBallCounts() {
    const BallFlow::Counts counts = BallFlow::FindEnterBallCounts(FlowBoard());
    // The counts are written back by row and column, so they must keep the shape of the board
    // FlowBoard handed over: CubeAt gives null for a place without a cube, and that is not checked
    // here.
    for (int row = 0; row < static_cast<int>(counts.size()); ++row)
        for (int col = 0; col < static_cast<int>(counts[row].size()); ++col)
            CubeAt(row, col)->maxEnteredBalls = counts[row][col];
    // The level is tested first so that the text of the whole table is built only when it will be
    // logged.
    if (spdlog::should_log(spdlog::level::debug)) PrintEnteredBallCounts(counts);
}

// Every cube of every row, the opened gift box the board reports and the damage of one ball.
BallFlow::Board PyramidController::FlowBoard() {
    BallFlow::Board board;
    for (int row = 0; row < transform().childCount(); ++row) {
        board.rows.emplace_back();
        for (int col = 0; col < CubeCount(row); ++col) {
            const CubeController& cube = *CubeAt(row, col);
            // Stays empty for a cube that is not an opened gift box, which keeps "no gift" apart
            // from a gift that counts as 1.
            std::optional<int> multiplier;
            if (cube.currentGiftStatus == GiftBoxStatus::OpenedGiftBox)
                multiplier = GiftMultiplier(cube);
            board.rows.back().push_back({cube.currentStatus, cube.cubePower, multiplier});
        }
    }
    if (GameObject* gift = gameController->GetCurrentOpenedGiftbox()) {
        const Transform& place = gift->transform();
        // The gift box is itself a cube of the pyramid, so its parent's sibling index is the row
        // and its own is the column.
        board.openedGiftbox =
            BallFlow::Gift{place.parent()->GetSiblingIndex(), place.GetSiblingIndex(),
                           GiftMultiplier(*gift->GetComponent<CubeController>())};
    }
    // Added as long long, because two stored ints near 2147483647 would overflow an int sum. Level
    // 3 with 2 extra damage gives 5.
    board.ballDamage = static_cast<long long>(Prefs().GetInt(PrefKeys::ballDamageLevel)) +
                       Prefs().GetInt(PrefKeys::extraDamage);
    return board;
}

int PyramidController::GiftMultiplier(const CubeController& giftCube) {
    const TextMesh* label =
        giftCube.leftGiftboxText ? giftCube.leftGiftboxText->GetComponent<TextMesh>() : nullptr;
    const std::string text = label ? label->text : std::string();
    if (const std::optional<int> multiplier = BallFlow::GiftMultiplier(text)) return *multiplier;
    // insert tells whether the text is new to the set: a second box with the same text stays
    // silent, while a different broken text gets a warning of its own.
    if (reportedGiftTexts.insert(text).second)
        spdlog::warn("Gift box text \"{}\" holds no multiplier; counting it as 1", text);
    return 1;
}

void PyramidController::PrintEnteredBallCounts(const BallFlow::Counts& counts) const {
    spdlog::debug("Entered ball counts:\n{}",
                  BallFlow::CountsText(counts, gameController->GetCurrentRowNumber()));
}

// Needed after a growth, when the rows have been rearranged and a surviving cube may stand
// elsewhere than when its index was first set. An index left over from the old shape would make
// the savers write the cube under another cube's entry.
void PyramidController::SetCubeIndicesInPyramid() {
    for (int row = 0; row < PyramidMaxRowCount; ++row)
        for (int col = 0; col <= row && col < CubeCount(row); ++col)
            CubeAt(row, col)->SetIndexInPyramid();
}

// Unlike RealRowNumber, this checks nothing: the row must exist and carry a RowController.
RowController& PyramidController::Row(int row) const {
    return *transform().GetChild(row)->gameObject().GetComponent<RowController>();
}

int PyramidController::RealRowNumber(int row) const {
    const Transform* rowTransform = transform().GetChild(row);
    const RowController* controller =
        rowTransform ? rowTransform->gameObject().GetComponent<RowController>() : nullptr;
    return controller ? controller->realRowNumber : 0;
}

CubeController* PyramidController::CubeAt(int row, int col) const {
    const Transform* rowTransform = transform().GetChild(row);
    const Transform* cube = rowTransform ? rowTransform->GetChild(col) : nullptr;
    return cube ? cube->gameObject().GetComponent<CubeController>() : nullptr;
}

// Empty for a row the pyramid does not have. Entry i is the cube in column i, and it is null if
// that child has no CubeController.
std::vector<CubeController*> PyramidController::RowCubes(int row) const {
    std::vector<CubeController*> cubes;
    for (int col = 0; col < CubeCount(row); ++col) cubes.push_back(CubeAt(row, col));
    return cubes;
}

// Gives 0 for a missing row, so the loops over columns simply do nothing there.
int PyramidController::CubeCount(int row) const {
    const Transform* rowTransform = transform().GetChild(row);
    return rowTransform ? rowTransform->childCount() : 0;
}

PreferenceStore& PyramidController::Prefs() const { return *world().services.prefs; }

// Chosen anew on each call, so the keys follow the mode flag as it stands at that moment.
const PrefKeys::BoardKeys& PyramidController::Keys() {
    return RemoteVariables::use_level_based_gameplay ? PrefKeys::levelBoard
                                                     : PrefKeys::endlessBoard;
}

// Building and growth.

Routine PyramidController::InstantiatePyramid() {
    const int rows = gameController->GetCurrentRowNumber();
    for (int rowNumber = 1; rowNumber <= rows; ++rowNumber) {
        // Starting a row does not wait for it, so several rows are under way at once. The wait
        // below is as long as the row needs to place its cubes, since both steps are 0.05 s: row 4
        // places four cubes in 0.2 s, and row 5 starts 0.2 s after row 4.
        StartCoroutine(InstantiatePyramidNewRow(rowNumber, true));
        co_await WaitForSeconds(rowNumber * rowStartStep);
    }
    co_await WaitForSeconds(ballCountDelay);
    FindEnterBallCounts();
}

Routine PyramidController::InstantiatePyramidNewRow(int rowNumber, bool firstPyramidInstantiate) {
    const bool levelMode = RemoteVariables::use_level_based_gameplay;
    // True only for row 6 of an endless growth. The row 7 call that follows skips this block, so
    // the shape change happens once per growth and has to prepare both new rows.
    if (!levelMode && rowNumber == PyramidMaxRowCount - 1 && !firstPyramidInstantiate) {
        gameController->willChangePyramidShape = true;
        PyramidGrowth::DestroyOuterCubes<CubeController>(transform());
        PyramidGrowth::ChangeRows<RowController>(transform());
        // Both new rows, indices 5 and 6, are locked in the store before any of their cubes
        // exists, because InstantiateCube and CalculatePascalNumbers read the locks from there.
        MakeRowLocked(PyramidMaxRowCount - 2);
        MakeRowLocked(PyramidMaxRowCount - 1);
        co_await WaitForSeconds(cubesDestroyTime);
        Tween rise = PyramidGrowth::RaisePyramid(world(), transform(), pyramidRisingTime);
        co_await WaitForSeconds(pyramidRisingTime);
        // The wait and the rise end in the same frame, and routines run before tweens: land the
        // rise now, or the first new cube would be carried along by its last step.
        rise.Kill(true);
    }
    const int rowIndex = rowNumber - 1;
    Transform& row = *transform().GetChild(rowIndex);
    // Set before the cubes are made, since the finish step computes the row's powers from it.
    Row(rowIndex).realRowNumber = RealRowNumberFor(rowNumber, firstPyramidInstantiate);
    // Columns run from left to right and each cube joins the row as it is made, so a cube's child
    // index is its column, as CubeAt expects. Row 4 gets the offsets −1.5, −0.5, 0.5 and 1.5.
    for (int col = 0; col < rowNumber; ++col) {
        // Whole offsets for an odd row, halves for an even one: every row is centred on x = 0.
        const float offset = col - (rowNumber - 1) / 2.f;
        levelMode ? InstantiateCubeLevelVersion(offset, rowNumber, row)
                  : InstantiateCube(offset, rowNumber, row);
        co_await WaitForSeconds(cubeStartStep);
    }
    // The last cube began to rise one cubeStartStep earlier, so the whole row is in place before
    // it gets its values and its locks.
    co_await WaitForSeconds(cubeRisingTime);
    levelMode ? FinishRowLevelVersion(rowIndex, firstPyramidInstantiate)
              : FinishRowEndless(rowIndex, firstPyramidInstantiate);
}

// Neither call waits for the row it starts, so growthRowDelay alone keeps row 7 behind the shape
// change that row 6 makes first.
Routine PyramidController::ChangeShape() {
    StartCoroutine(InstantiatePyramidNewRow(PyramidMaxRowCount - 1, false));
    co_await WaitForSeconds(BoardTimes::growthRowDelay);
    StartCoroutine(InstantiatePyramidNewRow(PyramidMaxRowCount, false));
}

// A fresh build shows the last rows of the saved real row count; a growth's two rows continue it.
int PyramidController::RealRowNumberFor(int rowNumber, bool firstPyramidInstantiate) const {
    const long long total = Prefs().GetInt(Keys().totalRowNumber);
    // With a total of 12 and 7 rows on the board, 5 rows came before, so a fresh build numbers
    // them 6 to 12. In a growth with next row number 6, 7 rows came before, and rows 6 and 7
    // become 13 and 14. The long long sum lets a total at the int limit be clamped instead of
    // wrapping.
    const long long rowsBefore = firstPyramidInstantiate
                                     ? total - gameController->GetCurrentRowNumber()
                                     : total + 1 - gameController->GetNextRowNumber();
    return ClampToInt(rowsBefore + rowNumber);
}

// The locks are placed before a growth row gets its values, so they see the Locked status that
// the cube template gives every new cube.
void PyramidController::FinishRowEndless(int rowIndex, bool firstPyramidInstantiate) {
    if (firstPyramidInstantiate) {
        // Here the values come before the locks, the reverse of a growth: SetRowPowers passes on
        // the saved lock flags, and a lock decides whether to show by asking its cube's status.
        SetRowPowers(rowIndex);
        ControlWillCreateLock(rowIndex);
        ActivateLocks(rowIndex);
        if (rowIndex + 1 == gameController->GetCurrentRowNumber()) StartPlayButtonRoutine();
        return;
    }
    ControlWillCreateLock(rowIndex);
    ActivateLocks(rowIndex);
    CalculatePascalNumbers(rowIndex);
    // Row 6 stops here; the steps that need the grown pyramid complete wait for row 7.
    if (rowIndex + 1 != PyramidMaxRowCount) return;
    SetCubeIndicesInPyramid();
    if (ButtonHandler::instance) ButtonHandler::instance->NewLineUnlocked();
}

void PyramidController::FinishRowLevelVersion(int rowIndex, bool firstPyramidInstantiate) {
    // A row added outside the first build gets its cubes but no powers from this step.
    if (!firstPyramidInstantiate) return;
    // Compared with the full 7 rows, where the endless build compares with the current row number,
    // so the play button here waits for row 7.
    const bool lastRow = rowIndex + 1 == PyramidMaxRowCount;
    if (Prefs().GetInt(PrefKeys::cubePowersSaved) == 1) {
        SetRowPowerLevelVersion(rowIndex);
    } else {
        CalculatePascalNumbers(rowIndex);
        // Set only with the last row, so all rows of one build take the same branch. Set any
        // earlier, it would send the rows still to come to the saved board.
        if (lastRow) Prefs().SetBool(PrefKeys::cubePowersSaved, true);
    }
    if (lastRow) StartPlayButtonRoutine();
}

GameObject& PyramidController::InstantiateCube(float currentCubeNumber, int rowNumber,
                                               Transform& currentRow) {
    GameObject& cube = CreateRisingCube(currentCubeNumber, rowNumber, currentRow);
    // The store is read afresh for each cube, so the locks a growth has just written already show
    // on its new cubes.
    cube.GetComponent<CubeController>()->ShowSavedLook(EndlessBoard().Read());
    return cube;
}

GameObject& PyramidController::InstantiateCubeLevelVersion(float currentCubeNumber, int rowNumber,
                                                           Transform& currentRow) {
    GameObject& cube = CreateRisingCube(currentCubeNumber, rowNumber, currentRow);
    cube.GetComponent<CubeController>()->ShowSavedLookLevelVersion(LevelBoard().Read());
    return cube;
}

GameObject& PyramidController::CreateRisingCube(float currentCubeNumber, int rowNumber,
                                                Transform& currentRow) {
    const glm::vec3 place = BoardGeometry::CubePlace(rowNumber, currentCubeNumber);
    const float placeY = place.y;
    const glm::vec3 start{place.x, placeY - cubeRisingDepth, place.z};
    const glm::quat turned = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    GameObject& cube = world().Instantiate(pyramidCube, start, turned);
    auto& controller = *cube.GetComponent<CubeController>();
    controller.trail->SetEnabled(true);
    // The routine may outlast the cube, so it holds a handle rather than a pointer.
    StartCoroutine(DisableTrail(HandleOf(controller.trail), trailTime));
    cube.transform().SetParent(&currentRow, true);
    controller.SetIndexInPyramid();
    world().tweens.MoveY(cube.transform(), placeY, cubeRisingTime).SetEase(Ease::OutSine);
    return cube;
}

Routine PyramidController::DisableTrail(Handle<TrailRenderer> trail, float delay) {
    co_await WaitForSeconds(delay);
    // The handle tests false once the trail is gone, for example when its cube was destroyed
    // during the delay.
    if (trail) trail->SetEnabled(false);
}

void PyramidController::StartPlayButtonRoutine() {
    ButtonHandler* hub = ButtonHandler::instance;
    // Started on the hub, not on the pyramid, so the routine belongs to the object whose button it
    // handles. A scene without a hub just skips it.
    if (hub) hub->StartCoroutine(hub->ActivatePlayButton());
}

// Board save state.

// Both modes save the same way, each under its own keys.
void PyramidController::SaveCubesSituation() {
    EndlessBoard().Save(SavedCubes(0, PyramidMaxRowCount));
}

void PyramidController::SaveCubesSituationLevelVersion() {
    LevelBoard().Save(SavedCubes(0, PyramidMaxRowCount));
}

void PyramidController::SaveCubesActivationSituation(int rowNumber) {
    // The end is excluded, so this range is exactly one row.
    EndlessBoard().SaveLocks(SavedCubes(rowNumber, rowNumber + 1));
}

// Takes a row index and changes the store only; cubes already on the board keep their status.
void PyramidController::MakeRowLocked(int rowNumber) { EndlessBoard().LockRow(rowNumber); }

// Every cube of the rows firstRow up to lastRow, lastRow excluded, as the board saves it.
std::vector<SavedCube> PyramidController::SavedCubes(int firstRow, int lastRow) const {
    std::vector<SavedCube> cubes;
    for (int row = firstRow; row < lastRow; ++row) {
        for (int col = 0; col < CubeCount(row); ++col) {
            const CubeController& cube = *CubeAt(row, col);
            // Entries are identified by indexInPyramid, not by their order in this list, which
            // lets a single row be saved by itself.
            cubes.push_back({cube.indexInPyramid, cube.cubeStartPower, cube.cubePower,
                             cube.currentStatus == Status::Locked});
        }
    }
    return cubes;
}

// The two modes restore differently: only the endless cubes come back under their locks.
void PyramidController::SetRowPowers(int rowNumber) {
    // One snapshot serves the whole row. Its lists are indexed by the cube's place in the pyramid,
    // not by its column, so the index must have been set when the cube was created.
    const BoardSnapshot saved = EndlessBoard().Read();
    for (int col = 0; col < CubeCount(rowNumber); ++col) {
        CubeController& cube = *CubeAt(rowNumber, col);
        const int index = cube.indexInPyramid;
        cube.SetCubePowers(saved.currentPowers[index], saved.startPowers[index],
                           saved.lockedCubes[index]);
    }
}

void PyramidController::SetRowPowerLevelVersion(int rowNumber) {
    const BoardSnapshot saved = LevelBoard().Read();
    for (int col = 0; col < CubeCount(rowNumber); ++col) {
        CubeController& cube = *CubeAt(rowNumber, col);
        const int index = cube.indexInPyramid;
        cube.SetCubePowersLevelVersion(saved.currentPowers[index], saved.startPowers[index]);
    }
}

SavedBoard PyramidController::EndlessBoard() const {
    return SavedBoard(Prefs(), PrefKeys::endlessBoard);
}

SavedBoard PyramidController::LevelBoard() const {
    return SavedBoard(Prefs(), PrefKeys::levelBoard);
}

// Locks.

void PyramidController::ControlWillCreateLock(int row) {
    Transform* group = LockGroup(row);
    // The flag is only ever raised here: a row without locks must not wipe out the answer of
    // another row. Clearing it is left to others.
    if (group && LockDrops::ShowGroup<LockController>(*group))
        gameController->willCreateLock = true;
}

// Runs after ControlWillCreateLock, which switches the group on; this then hides the locks that
// are not needed. The row is passed along so that a landing lock can shake it.
void PyramidController::ActivateLocks(int row) {
    if (Transform* group = LockGroup(row))
        LockDrops::ActivateLocks<LockController>(world(), *group, Row(row));
}

// Child i of the lock root belongs to row index i. Null without a lock root, and callers then
// leave out the lock steps.
Transform* PyramidController::LockGroup(int row) const {
    return locks ? locks->GetChild(row) : nullptr;
}
