/*
 * Keeps one cube's powers, status, labels and texture offset in step, and emits balls once the
 * cube is open. Powers come from a saved board or from Pascal numbers, hits lower cubePower, and
 * DamageLook turns the current and start power into the offset that shows the damage. An open cube
 * sends out maxEnteredBalls pairs in a coroutine, and gift boxes and shattering swap what is
 * visible. Awake must run before labels or colours are touched, the cube must stand in its row,
 * since row numbers are read from the parent, and indexInPyramid must be set before a saved look
 * is shown.
 */
#include "board/CubeController.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "board/RowController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "play/BallController.h"
#include "play/GameController.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/ClipNames.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/RowColors.h"
#include "state/SavedBoard.h"
#include "state/ShortNumber.h"
#include "state/Tags.h"

// Emitted balls start this far above the cube's centre, clear of its top.
static const glm::vec3 ballSpawnOffset{0.f, 1.f, 0.f};

// Level-mode powers triple from row to row below the first two: 3^(r − 2) in float, truncated,
// so ×1 on row index 2, ×81 on row 6 and ×0 on rows 0 and 1.
static int RowGrowth(int rowIndex) {
    // Row index 21 gives 3^19, about 1.16 billion, the last growth that fits. Row 22 would give
    // 3^20, about 3.49 billion, and converting that to int is undefined, hence the cap.
    const float growth = std::pow(3.f, static_cast<float>(rowIndex - 2));
    return growth >= 2147483648.f ? INT_MAX : static_cast<int>(growth);
}

void CubeController::Awake() {
    meshRenderer = GetComponent<MeshRenderer>();
    assert(leftText && rightText && "the cube template wires both power labels");
    assert(ball && giftboxEffect && "the cube template wires the ball it emits and the sparkle");
    assert(giftBox && leftGiftboxText && rightGiftboxText &&
           leftGiftboxText->GetComponent<TextMesh>() &&
           rightGiftboxText->GetComponent<TextMesh>() &&
           "the cube template wires its gift box and the multiplier labels");
    leftTextMesh = leftText->GetComponent<TextMesh>();
    rightTextMesh = rightText->GetComponent<TextMesh>();
    if (GameObject* found = world().FindWithTag(Tags::gameController))
        gameController = found->GetComponent<GameController>();
    assert(gameController && "a cube stands on a board with its GameController");
    ballParent = gameController->ballParent;
}

void CubeController::SetCubePowers(int power, int startPower, bool locked) {
    cubePower = power;
    cubeStartPower = startPower;
    // Tested before `locked`, so an open cube wins over a saved lock. Labels, texture and gift
    // status stay as they were.
    if (power == 0) {
        currentStatus = Status::Unlocked;
        return;
    }
    // Written for a locked cube too: LockController::Unlock only switches the labels on and does
    // not fill them.
    SetCubeText();
    if (locked) {
        currentStatus = Status::Locked;  // the labels hold the number and wait for the lock
        return;
    }
    currentStatus = Status::CanBeDamaged;
    currentGiftStatus = GiftBoxStatus::NoGiftBox;
    SetCubeColor();
    ActivateTexts();
}

// Level mode has no locked state to restore. Text and colour are written before the test for 0, so
// an open cube gets blank labels and, with a start power above 0, the opened look.
void CubeController::SetCubePowersLevelVersion(int power, int startPower) {
    cubePower = power;
    cubeStartPower = startPower;
    SetCubeText();
    SetCubeColor();
    if (power == 0) {
        currentStatus = Status::Unlocked;
        return;
    }
    ActivateTexts();
    currentGiftStatus = GiftBoxStatus::NoGiftBox;
    currentStatus = Status::CanBeDamaged;
}

// Both powers get the same product, for example 6 × 20 = 120, so the cube looks untouched. A live
// value leaves the status alone and does not switch the labels on.
void CubeController::SetCubeValues(int pascalNumber, int pascalCount) {
    const int value = MultiplyClamped(pascalNumber, pascalCount);
    cubePower = value;
    cubeStartPower = value;
    if (value == 0) currentStatus = Status::Unlocked;
    SetCubeText();
    SetCubeColor();
}

void CubeController::SetCubeValuesLevelVersion(int pascalNumber) {
    const int rowIndex = RowIndex();
    // Pascal number 6 with ball count level 2 and ball damage level 3 gives a base of 36. On row
    // index 4, if that row is not coloured, the growth of 9 makes it 324.
    const int base =
        MultiplyClamped(MultiplyClamped(pascalNumber, Prefs().GetInt(PrefKeys::ballCountLevel)),
                        Prefs().GetInt(PrefKeys::ballDamageLevel));
    if (rowIndex >= RemoteVariables::colored_row_count) {
        cubePower = MultiplyClamped(base, RowGrowth(rowIndex));
        cubeStartPower = cubePower;
    } else {
        // A coloured row starts at power 0 but keeps its base as start power, so DamageLook gives
        // 0.5, the opened look.
        cubePower = 0;
        cubeStartPower = base;
    }
    SetCubeText();
    SetCubeColor();
    // Saved before the early return, so cubes that are already open reach the saved board as well.
    SaveCubePower();
    // An open status is kept. A coloured cube that is not open yet becomes damageable with power 0
    // and blank labels.
    if (currentStatus == Status::Unlocked) return;
    currentStatus = Status::CanBeDamaged;
    currentGiftStatus = GiftBoxStatus::NoGiftBox;
    ActivateTexts();
}

void CubeController::SaveCubePower() {
    // A cube whose index lies outside the saved arrays is skipped without notice. In the entry the
    // start power comes before the current one, the reverse of the order in SetCubePowers.
    if (indexInPyramid < 0 || indexInPyramid >= BoardGeometry::cubeCount) return;
    SavedBoard(Prefs(), PrefKeys::levelBoard)
        .Save({{indexInPyramid, cubeStartPower, cubePower, false}});
}

void CubeController::SetIndexInPyramid() {
    const int row = RowIndex();
    const int column = transform().GetSiblingIndex();
    // The rows above hold 1 + 2 + … + row cubes, which is row(row + 1)/2. Row 3, column 2 gives 2
    // + 6 = 8. The index follows the sibling order at the time of the call, so it must be set
    // again if the cube moves.
    indexInPyramid = column + row * (row + 1) / 2;
}

void CubeController::SetCubeText() {
    const std::string text = cubePower != 0 ? ShortNumber(cubePower) : std::string();
    leftTextMesh->text = text;
    rightTextMesh->text = text;
}

void CubeController::ActivateTexts() {
    leftText->SetActive(true);
    rightText->SetActive(true);
}

// A start power of 0 only comes from uncoloured top rows in level mode: such a cube has taken no
// damage and opens at the first touch, so it keeps the untouched look.
void CubeController::SetCubeColor() {
    // Only the vertical offset changes; the colour column chosen by SetLook stays.
    meshRenderer->material.textureOffset.y = DamageLook(cubeStartPower, cubePower);
}

// The share of the power already knocked off, on the way from the untouched look (0) to the
// opened one (0.5). A start power of 0 beside a live power has no share: it shows untouched.
float CubeController::DamageLook(int startPower, int currentPower) {
    if (startPower == 0) return 0.f;
    // Start 200 with 50 left gives 150 × 0.5 / 200 = 0.375, and 0 left gives 0.5. The work is done
    // in double, which holds the difference of two ints exactly.
    const double damage = static_cast<double>(startPower) - currentPower;
    return static_cast<float>(damage * 0.5 / startPower);
}

void CubeController::ShowSavedLook(const BoardSnapshot& saved) {
    const int startPower = saved.startPowers[indexInPyramid];
    const int currentPower = saved.currentPowers[indexInPyramid];
    const Color white(1.f);
    // The lock is tested first: a locked cube shows untouched whatever its saved power. Only the
    // look is set here, neither status nor powers.
    if (saved.lockedCubes[indexInPyramid]) {
        SetLook(0.f, white);
    } else if (currentPower != 0) {
        SetLook(DamageLook(startPower, currentPower), white);
    } else {
        // Real row numbers start at 1 and the row colours at 0.
        SetLook(0.5f, RowColors::Of(RealRowNumber() - 1));
    }
}

// Without saved powers the look read here is the previous pyramid's; the values computed when
// the row is finished set the real one.
void CubeController::ShowSavedLookLevelVersion(const BoardSnapshot& saved) {
    const int startPower = saved.startPowers[indexInPyramid];
    const int currentPower = saved.currentPowers[indexInPyramid];
    // The same boundary as in SetCubeValuesLevelVersion: with four coloured rows, row index 3 is
    // coloured and row index 4 is not.
    const bool coloured = RowIndex() + 1 <= RemoteVariables::colored_row_count;
    const bool powersSaved = Prefs().GetInt(PrefKeys::cubePowersSaved) == 1;
    const Color white(1.f);
    // An uncoloured cube with power left shows its damage. A coloured one shows open whatever its
    // power. An uncoloured cube at 0 shows open only if powers were saved; otherwise the 0 says
    // nothing and it shows untouched.
    if (currentPower != 0 && !coloured) {
        SetLook(DamageLook(startPower, currentPower), white);
    } else if (currentPower != 0 || powersSaved || coloured) {
        SetLook(0.5f, RowColors::Of(RealRowNumber() - 1));
    } else {
        SetLook(0.f, white);
    }
}

// The texture has a column per row colour, 0.05 wide: the cube's real row picks its column.
void CubeController::SetLook(float damageLook, const Color& trailColor) {
    // Real row 7 picks column 6 × 0.05 = 0.30.
    const float column = (static_cast<float>(RealRowNumber()) - 1.f) * 0.05f;
    meshRenderer->material.textureOffset = {column, damageLook};
    trail->color = trailColor;
}

// Changes the number and shakes the row. Labels, colour, status and the saved board are left to
// the caller.
void CubeController::DescreaseCubePower(int decreaseAmount) {
    VibrateRow();
    // Subtracted in long long and floored at 0: a hit of 50 on a power of 30 leaves 0, not −20.
    const long long left = static_cast<long long>(cubePower) - decreaseAmount;
    cubePower = ClampToInt(std::max(0LL, left));
}

void CubeController::StartSpawnBall() { StartCoroutine(SpawnBall()); }

void CubeController::PlayHitEffect() {
    const Transform* child = transform().GetChild(HitEffect);
    if (auto* effect = child ? child->gameObject().GetComponent<ParticleEffect>() : nullptr)
        effect->Play();
}

void CubeController::VibrateRow() {
    const Transform* row = transform().parent();
    if (auto* rowController = row ? row->gameObject().GetComponent<RowController>() : nullptr)
        rowController->Vibrate();
}

// One pair at once and one more every "jump_speed" seconds, so the pairs leave the cube in step
// with the balls still arriving from above. maxEnteredBalls is read again before every pair.
Routine CubeController::SpawnBall() {
    VibrateRow();
    PlayEmissionSound();
    // With maxEnteredBalls at 3, pairs leave at 0, 1 and 2 jump times and the third is marked
    // last. The wait also follows the last pair, so the cube goes on absorbing arriving balls
    // until 3 jump times have passed. A count of 0 emits nothing and frees the cube at once.
    for (int pair = 0; pair < maxEnteredBalls; ++pair) {
        EmitPair(pair + 1 == maxEnteredBalls);
        co_await WaitForSeconds(RemoteVariables::jumpSpeed);
    }
    currentlyActive = false;
}

void CubeController::EmitPair(bool lastPair) {
    const bool bottomRow = RowIndex() == BottomRowIndex();
    BallController& left = CloneBall(true, bottomRow, lastPair);
    BallController& right = CloneBall(false, bottomRow, lastPair);
    // Handles rather than references, because a ball may be destroyed before the delay is over.
    StartCoroutine(DelayedCloneBallTouch(HandleOf(&left), HandleOf(&right)));
}

// Turns a number of rows into an index: 7 rows make index 6 the bottom one. It is virtual so that
// a derived cube can name another bottom row.
int CubeController::BottomRowIndex() const { return gameController->GetCurrentRowNumber() - 1; }

BallController& CubeController::CloneBall(bool jumpsLeft, bool bottomRow, bool lastPair) {
    GameObject& clone = world().Instantiate(ball, transform().position() + ballSpawnOffset,
                                            glm::quat(1.f, 0.f, 0.f, 0.f), ballParent);
    // The animation is optional, but the ball prefab must carry a BallController, which is
    // dereferenced unchecked.
    if (auto* animation = clone.GetComponent<Animation>()) animation->Play(ClipNames::jump);
    BallController& controller = *clone.GetComponent<BallController>();
    if (bottomRow) {
        jumpsLeft ? controller.JumpLeftInfinite() : controller.JumpRightInfinite();
    } else {
        jumpsLeft ? controller.JumpLeft() : controller.JumpRight();
    }
    // CloneBall runs twice per pair, so both balls of the last pair carry the mark.
    if (lastPair) controller.isLastBall = true;
    return controller;
}

Routine CubeController::DelayedCloneBallTouch(Handle<BallController> leftBall,
                                              Handle<BallController> rightBall) {
    co_await WaitForSeconds(ballTouchDelay);
    if (leftBall) leftBall->canTouch = true;
    if (rightBall) rightBall->canTouch = true;
}

// Over the emissions still sounding: cubes that start together are each heard.
void CubeController::PlayEmissionSound() {
    AudioSource& sound = *gameController->audioSource;
    sound.PlayOneShot(sound.clip);
}

void CubeController::MakeGiftbox() {
    world().Instantiate(giftboxEffect, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    // Only the renderer is switched off. Deactivating the whole cube would hide the gift box too,
    // since it is a child. currentStatus is not touched, so UnmakeGiftbox can bring the cube back
    // as it was.
    meshRenderer->SetEnabled(false);
    leftText->SetActive(false);
    rightText->SetActive(false);
    giftBox->SetActive(true);
    currentGiftStatus = GiftBoxStatus::ClosedGiftBox;
}

void CubeController::UnmakeGiftbox() {
    ActivateTexts();
    meshRenderer->SetEnabled(true);
    giftBox->SetActive(false);
    currentGiftStatus = GiftBoxStatus::NoGiftBox;
}

// The power labels stay hidden as MakeGiftbox left them, and the multiplier labels show instead.
// The text needs one leading character before its number, as in "X2", for BallFlow::GiftMultiplier
// to read it.
void CubeController::OpenGiftbox(const std::string& multiplier) {
    meshRenderer->SetEnabled(true);
    for (GameObject* label : {leftGiftboxText, rightGiftboxText}) {
        label->GetComponent<TextMesh>()->text = multiplier;
        label->SetActive(true);
    }
    giftBox->SetActive(false);
    // Opening the box opens the cube whatever power it had left; cubePower itself is not changed.
    currentStatus = Status::Unlocked;
    world().Instantiate(giftboxEffect, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    currentGiftStatus = GiftBoxStatus::OpenedGiftBox;
}

void CubeController::MakeOpenedGiftboxNormalCube() {
    ActivateTexts();
    leftGiftboxText->SetActive(false);
    rightGiftboxText->SetActive(false);
    currentGiftStatus = GiftBoxStatus::NoGiftBox;
    currentStatus = Status::Unlocked;
}

// The pieces leave the cube before it is hidden, or hiding it would hide them too.
void CubeController::ActivateBrokenCube() {
    brokenCube->SetActive(true);
    // Detaching shifts the children after BrokenCube up one place. HitEffect stands before it, so
    // the lookup by place in PlayHitEffect still holds.
    brokenCube->transform().SetParent(nullptr, true);
    const glm::vec2 look = meshRenderer->material.textureOffset;
    for (Transform* piece : brokenCube->transform().Children())
        if (auto* pieceRenderer = piece->gameObject().GetComponent<MeshRenderer>())
            pieceRenderer->material.textureOffset = look;
    gameObject().SetActive(false);
}

PreferenceStore& CubeController::Prefs() const { return *world().services.prefs; }

int CubeController::RowIndex() const { return transform().parent()->GetSiblingIndex(); }

// Unlike RowIndex, this is the number stored on the row rather than its place on the board, and it
// drives the colours.
int CubeController::RealRowNumber() const {
    return transform().parent()->gameObject().GetComponent<RowController>()->realRowNumber;
}
