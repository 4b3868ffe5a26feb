#include "board/PyramidController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

#include "board/CubeController.h"
#include "board/LockController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/SavedBoard.h"

using Status = CubeController::Status;
using GiftBoxStatus = CubeController::GiftBoxStatus;

// top × (top − 1) × … × (bottom + 1); 1 for an empty range. Once the product has reached the end
// of the int range no later factor can bring it back, so only its sign is left to settle, which
// keeps absurd arguments from looping for billions of steps.
static int FallingProduct(long long top, long long bottom) {
    if (top <= bottom) return 1;
    if (bottom < 0 && top >= 0) return 0;  // one of the factors is 0
    long long product = 1;
    for (long long factor = top; factor > bottom; --factor) {
        product = ClampToInt(product * factor);
        if (product != INT_MAX && product != INT_MIN) continue;
        const long long negativeFactorsLeft = top < 0 ? factor - 1 - bottom : 0;
        const bool flips = negativeFactorsLeft % 2 == 1;
        return (product > 0) != flips ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(product);
}

int PyramidController::Factorial(int i) { return FallingProduct(i, 1); }

int PyramidController::FactorialDivision(int topFactorial, int divisorFactorial) {
    return FallingProduct(topFactorial, divisorFactorial);
}

int PyramidController::nPr(int n, int r) {
    if (r <= 0) return 1;
    return FallingProduct(n, static_cast<long long>(n) - r);
}

int PyramidController::nCr(int n, int r) {
    return FactorialDivision(n, ClampToInt(static_cast<long long>(n) - r)) / Factorial(r);
}

void PyramidController::Awake() {
    if (GameObject* found = world().FindWithTag("GameController"))
        gameController = found->GetComponent<GameController>();
    if (gameController) locks = gameController->locks;
}

void PyramidController::Start() { StartCoroutine(InstantiatePyramid()); }

void PyramidController::CalculatePascalNumbers(int rowNumber) {
    if (RemoteVariables::use_level_based_gameplay) {
        CalculateLevelModeRow(rowNumber);
    } else if (RemoteVariables::use_free_rows) {
        CalculateFreeRowsRow(rowNumber);
    } else {
        CalculateEndlessRow(rowNumber);
    }
}

void PyramidController::CalculateLevelModeRow(int rowNumber) {
    for (int col = 0; col < CubeCount(rowNumber); ++col) {
        CubeController* cube = CubeAt(rowNumber, col);
        if (rowNumber < RemoteVariables::colored_row_count) cube->currentStatus = Status::Unlocked;
        cube->SetCubeValuesLevelVersion(nCr(rowNumber, col));
    }
}

void PyramidController::CalculateFreeRowsRow(int rowNumber) {
    const int realRowNumber = RealRowNumber(rowNumber);
    for (int col = 0; col < CubeCount(rowNumber); ++col) {
        CubeController* cube = CubeAt(rowNumber, col);
        cube->SetCubeValues(nCr(rowNumber, col), realRowNumber);
        cube->currentStatus = Status::CanBeDamaged;
    }
}

void PyramidController::CalculateEndlessRow(int rowNumber) {
    const int realRowNumber = RealRowNumber(rowNumber);
    const std::vector<bool> lockedCubes = EndlessBoard().LockedCubes();
    for (int col = 0; col < CubeCount(rowNumber); ++col) {
        CubeController* cube = CubeAt(rowNumber, col);
        if (!lockedCubes[cube->indexInPyramid]) continue;
        cube->SetCubeValues(nCr(rowNumber, col), realRowNumber);
        cube->currentStatus = Status::Locked;
    }
}

void PyramidController::FindEnterBallCounts() {
    for (int row = 0; row < transform().childCount(); ++row)
        for (int col = 0; col < CubeCount(row); ++col)
            CubeAt(row, col)->maxEnteredBalls = FindEnterBallCountsRecursive(row, col);
    FindCanBeDamageCubesBallCounts();
    if (spdlog::should_log(spdlog::level::debug)) PrintEnteredBallCounts();
}

// The balls that reach (row, col) from one ball thrown at the apex, each cube passing every ball
// on to both lower neighbours. An opened gift box multiplies the Pascal number at its place; an
// edge gift box also multiplies every edge cube below it, on both sides.
int PyramidController::FindEnterBallCountsRecursive(int row, int col) {
    const CubeController* cube = CubeAt(row, col);
    if (cube && cube->currentGiftStatus == GiftBoxStatus::OpenedGiftBox)
        return MultiplyClamped(GiftMultiplier(*cube), CalculateEnterBallCountNormal(row, col));
    if (col > 0 && col < row)
        return AddClamped(FindEnterBallCountsRecursive(row - 1, col - 1),
                          FindEnterBallCountsRecursive(row - 1, col));
    return EdgeCubeBallCount(row);
}

int PyramidController::EdgeCubeBallCount(int row) {
    GameObject* giftObject = gameController ? gameController->GetCurrentOpenedGiftbox() : nullptr;
    if (!giftObject) return 1;
    const int giftRow = giftObject->transform().parent()->GetSiblingIndex();
    const int giftCol = giftObject->transform().GetSiblingIndex();
    if (giftRow >= row || (giftCol != 0 && giftCol != giftRow)) return 1;
    return GiftMultiplier(*giftObject->GetComponent<CubeController>());
}

// The number after the first character of the left gift label: "X2" gives 2.
int PyramidController::GiftMultiplier(const CubeController& giftCube) {
    const TextMesh* label =
        giftCube.leftGiftboxText ? giftCube.leftGiftboxText->GetComponent<TextMesh>() : nullptr;
    const std::string text = label ? label->text : std::string();
    if (text.size() > 1) {
        const std::string_view digits = std::string_view(text).substr(1);
        int multiplier = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), multiplier);
        if (error == std::errc() && end == digits.data() + digits.size()) return multiplier;
    }
    if (reportedGiftTexts.insert(text).second)
        spdlog::warn("Gift box text \"{}\" holds no multiplier; counting it as 1", text);
    return 1;
}

int PyramidController::CalculateEnterBallCountNormal(int row, int col) {
    for (int i = 0; i < PyramidMaxRowCount; ++i) {
        int entry = 1;
        for (int j = 0; j <= i; ++j) {
            if (j > 0) entry = entry * (i - j + 1) / j;
            if (i == row && j == col) return entry;
        }
    }
    return 1;
}

// The count of a damageable cube that the cascade will break is what is left over after the
// balls that break it, at least 1. When it opens, the next recomputation gives it its full count.
void PyramidController::FindCanBeDamageCubesBallCounts() {
    for (int row = 0; row < PyramidMaxRowCount; ++row) {
        for (int col = 0; col < CubeCount(row); ++col) {
            CubeController& cube = *CubeAt(row, col);
            if (cube.currentStatus != Status::CanBeDamaged) continue;
            const long long damage =
                static_cast<long long>(Prefs().GetInt(PrefKeys::ballDamageLevel)) +
                Prefs().GetInt(PrefKeys::extraDamage);
            if (damage == 0) continue;  // nothing breaks, and nothing may divide by it
            const long long needed = cube.maxEnteredBalls * damage;
            if (cube.cubePower >= needed) continue;
            cube.maxEnteredBalls = ClampToInt(std::max(1LL, (needed - cube.cubePower) / damage));
        }
    }
}

void PyramidController::PrintEnteredBallCounts() {
    const int rows = gameController ? gameController->GetCurrentRowNumber() : PyramidMaxRowCount;
    std::string text;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < CubeCount(row); ++col)
            text += std::to_string(CubeAt(row, col)->maxEnteredBalls);
        text += "\n";
    }
    spdlog::debug("Entered ball counts:\n{}", text);
}

void PyramidController::SetCubeIndicesInPyramid() {
    for (int row = 0; row < PyramidMaxRowCount; ++row)
        for (int col = 0; col <= row && col < CubeCount(row); ++col)
            CubeAt(row, col)->SetIndexInPyramid();
}

RowController& PyramidController::Row(int row) const {
    return *transform().GetChild(row)->gameObject().GetComponent<RowController>();
}

int PyramidController::RealRowNumber(int rowNumber) const {
    const Transform* row = transform().GetChild(rowNumber);
    const RowController* controller =
        row ? row->gameObject().GetComponent<RowController>() : nullptr;
    return controller ? controller->realRowNumber : 0;
}

CubeController* PyramidController::CubeAt(int row, int col) const {
    const Transform* rowTransform = transform().GetChild(row);
    const Transform* cube = rowTransform ? rowTransform->GetChild(col) : nullptr;
    return cube ? cube->gameObject().GetComponent<CubeController>() : nullptr;
}

int PyramidController::CubeCount(int row) const {
    const Transform* rowTransform = transform().GetChild(row);
    return rowTransform ? rowTransform->childCount() : 0;
}

PreferenceStore& PyramidController::Prefs() const { return *world().services.prefs; }

const PrefKeys::BoardKeys& PyramidController::Keys() {
    return RemoteVariables::use_level_based_gameplay ? PrefKeys::levelBoard
                                                     : PrefKeys::endlessBoard;
}

// Building and growth.

Routine PyramidController::InstantiatePyramid() {
    const int rows = gameController->GetCurrentRowNumber();
    for (int rowNumber = 1; rowNumber <= rows; ++rowNumber) {
        StartCoroutine(InstantiatePyramidNewRow(rowNumber, true));
        co_await WaitForSeconds(rowNumber * rowStartStep);
    }
    co_await WaitForSeconds(ballCountDelay);
    FindEnterBallCounts();
}

Routine PyramidController::InstantiatePyramidNewRow(int rowNumber, bool firstPyramidInstantiate) {
    const bool levelMode = RemoteVariables::use_level_based_gameplay;
    if (!levelMode && rowNumber == PyramidMaxRowCount - 1 && !firstPyramidInstantiate) {
        gameController->willChangePyramidShape = true;
        DestroyOuterCubes();
        ChangeRows();
        MakeRowLocked(PyramidMaxRowCount - 2);
        MakeRowLocked(PyramidMaxRowCount - 1);
        co_await WaitForSeconds(cubesDestroyTime);
        Tween rise = RaisePyramid();
        co_await WaitForSeconds(pyramidRisingTime);
        // The wait and the rise end in the same frame, and routines run before tweens: land the
        // rise now, or the first new cube would be carried along by its last step.
        rise.Kill(true);
    }
    const int rowIndex = rowNumber - 1;
    Transform& row = *transform().GetChild(rowIndex);
    Row(rowIndex).realRowNumber = RealRowNumberFor(rowNumber, firstPyramidInstantiate);
    for (int col = 0; col < rowNumber; ++col) {
        // Whole offsets for an odd row, halves for an even one: every row is centred on x = 0.
        const float offset = col - (rowNumber - 1) / 2.f;
        levelMode ? InstantiateCubeLevelVersion(offset, rowNumber, row)
                  : InstantiateCube(offset, rowNumber, row);
        co_await WaitForSeconds(cubeStartStep);
    }
    co_await WaitForSeconds(cubeRisingTime);
    levelMode ? FinishRowLevelVersion(rowIndex, firstPyramidInstantiate)
              : FinishRowEndless(rowIndex, firstPyramidInstantiate);
}

Routine PyramidController::ChangeShape() {
    StartCoroutine(InstantiatePyramidNewRow(PyramidMaxRowCount - 1, false));
    co_await WaitForSeconds(BoardTimes::growthRowDelay);
    StartCoroutine(InstantiatePyramidNewRow(PyramidMaxRowCount, false));
}

// A fresh build shows the last rows of the saved real row count; a growth's two rows continue it.
int PyramidController::RealRowNumberFor(int rowNumber, bool firstPyramidInstantiate) const {
    const long long total = Prefs().GetInt(Keys().totalRowNumber);
    const long long rowsBefore = firstPyramidInstantiate
                                     ? total - gameController->GetCurrentRowNumber()
                                     : total + 1 - gameController->GetNextRowNumber();
    return ClampToInt(rowsBefore + rowNumber);
}

// The locks are placed before a growth row gets its values, so they see the Locked status that
// every new cube comes with.
void PyramidController::FinishRowEndless(int rowIndex, bool firstPyramidInstantiate) {
    if (firstPyramidInstantiate) {
        SetRowPowers(rowIndex);
        ControlWillCreateLock(rowIndex);
        ActivateLocks(rowIndex);
        if (rowIndex + 1 == gameController->GetCurrentRowNumber()) StartPlayButtonRoutine();
        return;
    }
    ControlWillCreateLock(rowIndex);
    ActivateLocks(rowIndex);
    CalculatePascalNumbers(rowIndex);
    if (rowIndex + 1 != PyramidMaxRowCount) return;
    SetCubeIndicesInPyramid();
    if (ButtonHandler::instance) ButtonHandler::instance->NewLineUnlocked();
}

void PyramidController::FinishRowLevelVersion(int rowIndex, bool firstPyramidInstantiate) {
    if (!firstPyramidInstantiate) return;
    const bool lastRow = rowIndex + 1 == PyramidMaxRowCount;
    if (Prefs().GetInt(PrefKeys::cubePowersSaved) == 1) {
        SetRowPowerLevelVersion(rowIndex);
    } else {
        CalculatePascalNumbers(rowIndex);
        if (lastRow) Prefs().SetBool(PrefKeys::cubePowersSaved, true);
    }
    if (lastRow) StartPlayButtonRoutine();
}

GameObject& PyramidController::InstantiateCube(float currentCubeNumber, int rowNumber,
                                               Transform& currentRow) {
    GameObject& cube = CreateRisingCube(currentCubeNumber, rowNumber, currentRow);
    const int index = cube.GetComponent<CubeController>()->indexInPyramid;
    const BoardSnapshot saved = EndlessBoard().Read();
    const int startPower = saved.startPowers[index];
    const int currentPower = saved.currentPowers[index];
    const Color white(1.f);
    if (saved.lockedCubes[index]) {
        SetCubeLook(cube, 0.f, white);
    } else if (currentPower != 0) {
        SetCubeLook(cube, DamageLook(startPower, currentPower), white);
    } else {
        SetCubeLook(cube, 0.5f, GetRowColor(RealRowNumber(rowNumber - 1) - 1));
    }
    return cube;
}

// Without saved powers the look read here is the previous pyramid's; the values computed when
// the row is finished set the real one.
GameObject& PyramidController::InstantiateCubeLevelVersion(float currentCubeNumber, int rowNumber,
                                                           Transform& currentRow) {
    GameObject& cube = CreateRisingCube(currentCubeNumber, rowNumber, currentRow);
    const int index = cube.GetComponent<CubeController>()->indexInPyramid;
    const BoardSnapshot saved = LevelBoard().Read();
    const int startPower = saved.startPowers[index];
    const int currentPower = saved.currentPowers[index];
    const bool coloured = rowNumber <= RemoteVariables::colored_row_count;
    const bool powersSaved = Prefs().GetInt(PrefKeys::cubePowersSaved) == 1;
    const Color white(1.f);
    const Color rowColor = GetRowColor(RealRowNumber(rowNumber - 1) - 1);
    if (currentPower != 0 && !coloured) {
        SetCubeLook(cube, DamageLook(startPower, currentPower), white);
    } else if (currentPower != 0 || powersSaved || coloured) {
        SetCubeLook(cube, 0.5f, rowColor);
    } else {
        SetCubeLook(cube, 0.f, white);
    }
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
    StartCoroutine(DisableTrail(HandleOf(controller.trail), trailTime));
    cube.transform().SetParent(&currentRow, true);
    controller.SetIndexInPyramid();
    world().tweens.MoveY(cube.transform(), placeY, cubeRisingTime).SetEase(Ease::OutSine);
    return cube;
}

void PyramidController::SetCubeLook(GameObject& cube, float damageLook, const Color& trailColor) {
    const int realRowNumber =
        cube.transform().parent()->gameObject().GetComponent<RowController>()->realRowNumber;
    Material& material = cube.GetComponent<MeshRenderer>()->material;
    material.textureOffset = {(static_cast<float>(realRowNumber) - 1.f) * 0.05f, damageLook};
    cube.GetComponent<CubeController>()->trail->color = trailColor;
}

// The share of the power already knocked off, on the way from the untouched look (0) to the
// opened one (0.5). A start power of 0 beside a live power has no share: it shows untouched.
float PyramidController::DamageLook(int startPower, int currentPower) {
    if (startPower == 0) return 0.f;
    const double damage = static_cast<double>(startPower) - currentPower;
    return static_cast<float>(damage * 0.5 / startPower);
}

Routine PyramidController::DisableTrail(Handle<TrailRenderer> trail, float delay) {
    co_await WaitForSeconds(delay);
    if (trail) trail->SetEnabled(false);
}

// The two outer diagonals go: every row loses its first and its last cube.
void PyramidController::DestroyOuterCubes() {
    for (Transform* row : transform().Children()) {
        if (row->childCount() > 0) ShatterCube(*row->GetChild(0));
        if (row->childCount() > 0) ShatterCube(*row->GetChild(row->childCount() - 1));
    }
}

void PyramidController::ShatterCube(Transform& cube) {
    cube.SetParent(nullptr, true);
    cube.gameObject().GetComponent<CubeController>()->ActivateBrokenCube();
}

// Every row takes the inner cubes of the row two below it; the two bottom rows end empty, to be
// rebuilt. The cubes keep their old indexInPyramid until the growth refreshes them all.
void PyramidController::ChangeRows() {
    for (int row = 2; row < transform().childCount(); ++row) {
        Row(row - 2).realRowNumber = Row(row).realRowNumber;
        Transform& target = *transform().GetChild(row - 2);
        const std::vector<Transform*> cubes = transform().GetChild(row)->Children();
        for (Transform* cube : cubes) cube->SetParent(&target, true);
    }
}

// Two row steps up, so the kept rows sit where the top rows were.
Tween PyramidController::RaisePyramid() {
    const glm::vec3 rise{0.f, 2.f * BoardGeometry::yDistance, 2.f * BoardGeometry::zDistance};
    return world()
        .tweens.Move(transform(), rise, pyramidRisingTime)
        .SetRelative()
        .SetEase(Ease::Linear);
}

void PyramidController::StartPlayButtonRoutine() {
    ButtonHandler* hub = ButtonHandler::instance;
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
    EndlessBoard().SaveLocks(SavedCubes(rowNumber, rowNumber + 1));
}

void PyramidController::MakeRowLocked(int rowNumber) { EndlessBoard().LockRow(rowNumber); }

// Every cube of the rows firstRow up to lastRow, lastRow excluded, as the board saves it.
std::vector<SavedCube> PyramidController::SavedCubes(int firstRow, int lastRow) const {
    std::vector<SavedCube> cubes;
    for (int row = firstRow; row < lastRow; ++row) {
        for (int col = 0; col < CubeCount(row); ++col) {
            const CubeController& cube = *CubeAt(row, col);
            cubes.push_back({cube.indexInPyramid, cube.cubeStartPower, cube.cubePower,
                             cube.currentStatus == Status::Locked});
        }
    }
    return cubes;
}

// The two modes restore differently: only the endless cubes come back under their locks.
void PyramidController::SetRowPowers(int rowNumber) {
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
    if (!group) return;
    group->gameObject().SetActive(true);
    for (LockController* lock : LocksOf(*group))
        if (lock->CanActivate()) gameController->willCreateLock = true;
}

void PyramidController::ActivateLocks(int row) {
    Transform* group = LockGroup(row);
    if (!group) return;
    for (LockController* lock : LocksOf(*group)) {
        if (!lock->CanActivate()) {
            lock->gameObject().SetActive(false);
            continue;
        }
        if (!RemoteVariables::use_free_rows) DropLock(lock->transform(), Row(row));
        lock->gameObject().SetActive(true);
    }
}

// From high above onto its row, then a knock; the row takes the knock too, once however many
// locks land on it together.
void PyramidController::DropLock(Transform& lock, RowController& row) {
    const float restingY = lock.position().y;
    lock.SetPosition(lock.position() + glm::vec3(0.f, lockDropHeight, 0.f));
    world()
        .tweens.MoveY(lock, restingY, lockDownTime)
        .SetEase(Ease::InSine)
        .OnComplete([this, &lock, &row] {
            if (auto* landing = lock.gameObject().GetComponent<AudioSource>()) landing->Play();
            world().tweens.PunchPosition(lock, landingPunch, rowShakingTime, landingVibrato,
                                         landingElasticity);
            ShakeRow(row);
        });
}

void PyramidController::ShakeRow(RowController& row) {
    if (row.shaking) return;
    row.shaking = true;
    world()
        .tweens
        .PunchPosition(row.transform(), landingPunch, rowShakingTime, landingVibrato,
                       landingElasticity)
        .OnComplete([&row] { row.shaking = false; });
}

Transform* PyramidController::LockGroup(int row) const {
    return locks ? locks->GetChild(row) : nullptr;
}

std::vector<LockController*> PyramidController::LocksOf(const Transform& group) {
    std::vector<LockController*> found;
    for (Transform* child : group.Children())
        if (auto* lock = child->gameObject().GetComponent<LockController>()) found.push_back(lock);
    return found;
}
