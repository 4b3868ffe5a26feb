#include "board/PyramidController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

#include "board/CubeController.h"
#include "board/RowController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "services/RemoteVariables.h"

using Status = CubeController::Status;
using GiftBoxStatus = CubeController::GiftBoxStatus;

static constexpr std::array<std::array<int, 3>, 20> rowColors{{
    {224, 31, 67},  {229, 54, 59},  {233, 78, 52},   {238, 101, 44}, {242, 125, 37},
    {247, 148, 29}, {224, 130, 72}, {201, 112, 115}, {177, 95, 158}, {154, 77, 201},
    {131, 59, 244}, {125, 56, 224}, {119, 53, 204},  {114, 51, 185}, {108, 48, 165},
    {102, 45, 145}, {126, 42, 129}, {151, 39, 114},  {175, 37, 98},  {200, 34, 83},
}};

// top × (top − 1) × … × (bottom + 1); 1 for an empty range. Once the product has reached the end
// of the int range no later factor can bring it back, so only its sign is left to settle, which
// keeps absurd arguments from looping for billions of steps.
static int FallingProduct(long long top, long long bottom) {
    if (top <= bottom) return 1;
    if (bottom < 0 && top >= 0) return 0;  // one of the factors is 0
    long long product = 1;
    for (long long factor = top; factor > bottom; --factor) {
        product = PyramidController::ClampToInt(product * factor);
        if (product != INT_MAX && product != INT_MIN) continue;
        const long long negativeFactorsLeft = top < 0 ? factor - 1 - bottom : 0;
        const bool flips = negativeFactorsLeft % 2 == 1;
        return (product > 0) != flips ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(product);
}

int PyramidController::ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int PyramidController::MultiplyClamped(int a, int b) {
    return ClampToInt(static_cast<long long>(a) * b);
}

int PyramidController::AddClamped(int a, int b) {
    return ClampToInt(static_cast<long long>(a) + b);
}

int PyramidController::Factorial(int i) {
    return FallingProduct(i, 1);
}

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
}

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
    const std::vector<bool> lockedCubes = Prefs().GetBoolArray("LockedCubes");
    for (int col = 0; col < CubeCount(rowNumber); ++col) {
        CubeController* cube = CubeAt(rowNumber, col);
        const int index = cube->indexInPyramid;
        // A saved array shorter than the board counts its missing entries as unlocked.
        const bool locked =
            index >= 0 && index < static_cast<int>(lockedCubes.size()) && lockedCubes[index];
        if (!locked) continue;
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
            const long long damage = static_cast<long long>(Prefs().GetInt("BallDamageLevel")) +
                                     Prefs().GetInt("ExtraDamage");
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

Color PyramidController::GetRowColor(int row) {
    const int entry = row % static_cast<int>(rowColors.size());
    if (entry < 0) return Color(1.f);
    const auto& rgb = rowColors[entry];
    return {rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 1.f};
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

PreferenceStore& PyramidController::Prefs() const {
    return *world().services.prefs;
}
