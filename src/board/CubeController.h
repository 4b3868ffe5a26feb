#pragma once

#include "platform/core/Component.h"

class GameObject;
class MeshRenderer;
class PreferenceStore;
class TextMesh;

// A cube of the pyramid: its power, status and gift-box state, the ball count it passes on, and
// the labels and texture offset that show them.
class CubeController : public Component {
  public:
    enum class Status { Locked = 0, CanBeDamaged = 1, Unlocked = 2 };
    enum class GiftBoxStatus { NoGiftBox = 0, ClosedGiftBox = 1, OpenedGiftBox = 2 };

    int pascalNumber = 0;  // written by PascalTriangle only
    int pascalCount = 0;   // written by PascalTriangle only
    int cubePower = 0;     // 0 means open; never negative
    int cubeStartPower = 0;
    int indexInPyramid = 0;   // addresses the saved board arrays
    int maxEnteredBalls = 0;  // balls entering per thrown ball: the pairs an open cube emits
    Status currentStatus = Status::Locked;
    GiftBoxStatus currentGiftStatus = GiftBoxStatus::NoGiftBox;

    // Set on the template.
    GameObject* leftText = nullptr;
    GameObject* rightText = nullptr;
    GameObject* leftGiftboxText = nullptr;  // "X2": its number multiplies the balls

    void Awake() override;

    // New values in the endless modes; the caller sets the status afterwards.
    void SetCubeValues(int pascalNumber, int pascalCount);
    // New values in level mode, grown from the upgrade levels; written to the saved board.
    void SetCubeValuesLevelVersion(int pascalNumber);
    void SaveCubePower();
    void SetIndexInPyramid();
    void SetCubeText();
    void ActivateTexts();
    void SetCubeColor();

  private:
    PreferenceStore& Prefs() const;
    int RowIndex() const;

    MeshRenderer* meshRenderer = nullptr;
    TextMesh* leftTextMesh = nullptr;
    TextMesh* rightTextMesh = nullptr;
};
