#include "board/CubeController.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "board/PyramidController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"

// Level-mode powers triple from row to row below the first two: 3^(r − 2) in float, truncated,
// so ×1 on row index 2, ×81 on row 6 and ×0 on rows 0 and 1.
static int RowGrowth(int rowIndex) {
    const float growth = std::pow(3.f, static_cast<float>(rowIndex - 2));
    return growth >= 2147483648.f ? INT_MAX : static_cast<int>(growth);
}

// The saved board arrays hold 28 entries; one written before they exist must not fall off the
// end.
static void StoreEntry(std::vector<int>& entries, int index, int value) {
    if (static_cast<int>(entries.size()) <= index) entries.resize(index + 1, 0);
    entries[index] = value;
}

void CubeController::Awake() {
    meshRenderer = GetComponent<MeshRenderer>();
    assert(leftText && rightText && "the cube template wires both power labels");
    leftTextMesh = leftText->GetComponent<TextMesh>();
    rightTextMesh = rightText->GetComponent<TextMesh>();
}

void CubeController::SetCubeValues(int pascalNumber, int pascalCount) {
    const int value = PyramidController::MultiplyClamped(pascalNumber, pascalCount);
    cubePower = value;
    cubeStartPower = value;
    if (value == 0) currentStatus = Status::Unlocked;
    SetCubeText();
    SetCubeColor();
}

void CubeController::SetCubeValuesLevelVersion(int pascalNumber) {
    const int rowIndex = RowIndex();
    const int base = PyramidController::MultiplyClamped(
        PyramidController::MultiplyClamped(pascalNumber, Prefs().GetInt("BallCountLevel")),
        Prefs().GetInt("BallDamageLevel"));
    if (rowIndex >= RemoteVariables::colored_row_count) {
        cubePower = PyramidController::MultiplyClamped(base, RowGrowth(rowIndex));
        cubeStartPower = cubePower;
    } else {
        cubePower = 0;
        cubeStartPower = base;
    }
    SetCubeText();
    SetCubeColor();
    SaveCubePower();
    if (currentStatus == Status::Unlocked) return;
    currentStatus = Status::CanBeDamaged;
    currentGiftStatus = GiftBoxStatus::NoGiftBox;
    ActivateTexts();
}

void CubeController::SaveCubePower() {
    if (indexInPyramid < 0) return;
    std::vector<int> currentPowers = Prefs().GetIntArray("CubeCurrentPowersLevelVersion");
    std::vector<int> startPowers = Prefs().GetIntArray("CubeStartPowersLevelVersion");
    StoreEntry(currentPowers, indexInPyramid, cubePower);
    StoreEntry(startPowers, indexInPyramid, cubeStartPower);
    Prefs().SetIntArray("CubeCurrentPowersLevelVersion", currentPowers);
    Prefs().SetIntArray("CubeStartPowersLevelVersion", startPowers);
    Prefs().Save();
}

void CubeController::SetIndexInPyramid() {
    const int row = RowIndex();
    const int column = transform().GetSiblingIndex();
    indexInPyramid = column + row * (row + 1) / 2;
}

void CubeController::SetCubeText() {
    const std::string text =
        cubePower != 0 ? ButtonHandler::ConvertNumberToString(cubePower) : std::string();
    leftTextMesh->text = text;
    rightTextMesh->text = text;
}

void CubeController::ActivateTexts() {
    leftText->SetActive(true);
    rightText->SetActive(true);
}

void CubeController::SetCubeColor() {
    // A start power of 0 only comes from uncoloured top rows in level mode: such a cube has taken
    // no damage and opens at the first touch, so it keeps the untouched look.
    if (cubeStartPower == 0) {
        meshRenderer->material.textureOffset.y = 0.f;
        return;
    }
    const double damage = static_cast<double>(cubeStartPower) - cubePower;
    meshRenderer->material.textureOffset.y = static_cast<float>(damage * 0.5 / cubeStartPower);
}

PreferenceStore& CubeController::Prefs() const {
    return *world().services.prefs;
}

int CubeController::RowIndex() const {
    return transform().parent()->GetSiblingIndex();
}
