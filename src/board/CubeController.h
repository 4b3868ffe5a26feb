#pragma once

#include <string>

#include "board/CubeStatus.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"

struct BoardSnapshot;
class BallController;
class GameController;
class GameObject;
class MeshRenderer;
class PreferenceStore;
class TextMesh;
class TrailRenderer;
class Transform;

// A cube of the pyramid: its power, status and gift-box state, the ball count it passes on, the
// labels and texture offset that show them, and the pairs of balls it emits once open. A replay's
// cube (LeaderboardCubeController) is this cube on a replay board.
class CubeController : public Component {
public:
    using Status = CubeStatus;
    enum class GiftBoxStatus { NoGiftBox = 0, ClosedGiftBox = 1, OpenedGiftBox = 2 };
    // The cube's children, in this order: the hit effect is found by its place, the others are
    // wired to the fields below. The multiplier labels are the cube's own, not the gift box's:
    // they show on the opened gift box, after the gift-box model is hidden.
    enum Child {
        LeftText = 0,
        RightText = 1,
        HitEffect = 2,
        GiftBox = 3,
        BrokenCube = 4,
        Trail = 5,
        LeftGiftboxText = 6,
        RightGiftboxText = 7
    };

    // A fresh ball ignores cubes this long, so it cannot touch the cube that emitted it.
    static constexpr float ballTouchDelay = 0.2f;

    Prefab ball;           // set on the template
    int pascalNumber = 0;  // written by PascalTriangle only
    int pascalCount = 0;   // written by PascalTriangle only
    int cubePower = 0;     // 0 means open; never negative
    int cubeStartPower = 0;
    int indexInPyramid = 0;  // addresses the saved board arrays
    Transform* ballParent = nullptr;
    int maxEnteredBalls = 0;  // balls entering per thrown ball: the pairs an open cube emits
    Prefab giftboxEffect;     // set on the template
    Status currentStatus = Status::Locked;
    bool currentlyActive = false;  // emitting: a ball that arrives meanwhile is absorbed
    GiftBoxStatus currentGiftStatus = GiftBoxStatus::NoGiftBox;

    // Set on the template.
    TrailRenderer* trail = nullptr;
    GameObject* leftText = nullptr;
    GameObject* rightText = nullptr;
    GameObject* giftBox = nullptr;
    GameObject* leftGiftboxText = nullptr;  // "X2": its number multiplies the balls
    GameObject* rightGiftboxText = nullptr;
    GameObject* brokenCube = nullptr;  // the pieces it shatters into, hidden until then

    void Awake() override;

    // Restores saved values in the endless modes. A saved power of 0 is an open cube, whatever
    // `locked` says.
    void SetCubePowers(int cubePower, int cubeStartPower, bool locked);
    void SetCubePowersLevelVersion(int cubePower, int cubeStartPower);
    // New values in the endless modes; the caller sets the status afterwards.
    void SetCubeValues(int pascalNumber, int pascalCount);
    // New values in level mode, grown from the upgrade levels; written to the saved board.
    void SetCubeValuesLevelVersion(int pascalNumber);
    void SaveCubePower();
    void SetIndexInPyramid();
    void SetCubeText();
    void ActivateTexts();
    void SetCubeColor();
    // The vertical texture offset of a cube with that much power left: 0 untouched, 0.5 open.
    static float DamageLook(int startPower, int currentPower);
    // The look a new cube rises with, in its row's colour column, from the saved board of the
    // endless modes or of level mode; the trail wears the row's colour behind an open cube.
    void ShowSavedLook(const BoardSnapshot& saved);
    void ShowSavedLookLevelVersion(const BoardSnapshot& saved);
    void DescreaseCubePower(int decreaseAmount);
    // The ball that reaches an open, idle cube starts this and marks the cube currentlyActive.
    void StartSpawnBall();
    void VibrateRow();
    // The flash of a ball that hits the cube while it is locked or damageable.
    void PlayHitEffect();
    // The gift-box states: a closed gift box takes the cube's place; opened, the cube is back,
    // open, with the multiplier on both faces; at the end of its turn it is a normal open cube.
    void MakeGiftbox();
    void UnmakeGiftbox();
    void OpenGiftbox(const std::string& multiplier);
    void MakeOpenedGiftboxNormalCube();
    // Hides the cube and leaves its pieces, in its colour and damage look, to fall apart.
    void ActivateBrokenCube();
    int RowIndex() const;  // of the row it stands in, 0 at the apex

protected:
    // The row whose pairs jump out of the pyramid and turn into coins: the board's last row.
    virtual int BottomRowIndex() const;

private:
    Routine SpawnBall();
    Routine DelayedCloneBallTouch(Handle<BallController> leftBall,
                                  Handle<BallController> rightBall);
    void EmitPair(bool lastPair);
    BallController& CloneBall(bool jumpsLeft, bool bottomRow, bool lastPair);
    void PlayEmissionSound();
    PreferenceStore& Prefs() const;
    int RealRowNumber() const;  // of the row it stands in
    void SetLook(float damageLook, const Color& trailColor);

    MeshRenderer* meshRenderer = nullptr;
    GameController* gameController = nullptr;
    TextMesh* leftTextMesh = nullptr;
    TextMesh* rightTextMesh = nullptr;
};
