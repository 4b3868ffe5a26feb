#include "play/BallController.h"

#include <algorithm>
#include <cassert>

#include "board/CubeController.h"
#include "board/PyramidController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "play/GameController.h"
#include "play/TurnPitch.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/Tags.h"

// Over the hits still sounding: balls that land together are each heard.
static void Play(AudioSource& sound) { sound.PlayOneShot(sound.clip); }

static void CountCombo() {
    if (ButtonHandler::instance) ButtonHandler::instance->Combo();
}

// The cube's pop and the ball's landing follow the turn's combo (TurnPitch).
static void TuneToCombo(GameController& board) {
    const ButtonHandler* hub = ButtonHandler::instance;
    const int combo =
        hub && hub->gamePlayPanelController ? hub->gamePlayPanelController->comboCount : 0;
    const float pitch = TurnPitch::ForCombo(combo);
    if (board.audioSource) board.audioSource->pitch = pitch;
    if (board.hopSound) board.hopSound->pitch = pitch;
}

void BallController::Awake() {
    assert(blastEffect && "the ball template wires its coin burst");
    assert(transform().GetChild(Mesh) &&
           transform().GetChild(Mesh)->gameObject().GetComponent<MeshRenderer>() &&
           "the ball template has its visible sphere");
}

void BallController::Start() { Board(); }

void BallController::JumpRight() {
    jump = Jump::Right;
    StartJump(rightJump);
}

void BallController::JumpLeft() {
    jump = Jump::Left;
    StartJump(leftJump);
}

void BallController::JumpRightInfinite() {
    jump = Jump::RightInfinite;
    JumpOut(rightJump);
}

void BallController::JumpLeftInfinite() {
    jump = Jump::LeftInfinite;
    JumpOut(leftJump);
}

Tween BallController::StartJump(const glm::vec3& offset) {
    return world()
        .tweens.Jump(transform(), offset, jumpPower, 1, jumpTime)
        .SetRelative()
        .SetEase(Ease::Linear);
}

// The coin's clock starts with the jump, not with the fall.
void BallController::JumpOut(const glm::vec3& offset) {
    StartJump(offset).OnComplete([this] { Fall(); });
    StartCoroutine(TurnToCoin());
}

void BallController::Fall() {
    world()
        .tweens.MoveY(transform(), -fallDistance, fallSpeed)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(Ease::Linear);
}

// The ball still keeps its turn open here, so the hub's volley is the one it falls from.
Routine BallController::TurnToCoin() {
    const int volley = ButtonHandler::instance ? ButtonHandler::instance->volleyCount : 0;
    co_await WaitForSeconds(coinDelay);
    LeaveBallParent();
    co_await WaitForSeconds(world().random.Range(0.f, coinSpread));
    Burst(volley);
    if (isLastBall) {
        co_await WaitForNextFrame();
        LastBallFinished();
    }
    Finish();
}

// The burst outlives the ball: it leaves for the top of the scene before the ball goes.
void BallController::Burst(int volley) {
    transform().GetChild(Mesh)->gameObject().GetComponent<MeshRenderer>()->SetEnabled(false);
    blastEffect->transform().SetParent(nullptr, true);
    blastEffect->SetActive(true);
    CountCoin(volley);
}

void BallController::CountCoin(int volley) {
    if (ButtonHandler::instance) ButtonHandler::instance->CoinCombo(volley);
}

void BallController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Cube" || isTouched || !canTouch) return;
    auto* cube = other.GetComponent<CubeController>();
    if (!cube) return;
    isTouched = true;
    switch (cube->currentStatus) {
        case CubeController::Status::Locked:
            HitLockedCube(*cube);
            break;
        case CubeController::Status::CanBeDamaged:
            DamageCube(*cube);
            break;
        case CubeController::Status::Unlocked:
            EnterOpenCube(*cube);
            break;
    }
    if (isLastBall) LastBallFinished();
    Finish();
}

void BallController::LastBallFinished() {
    if (GameController* board = Board()) board->ControlTurnEnd();
}

void BallController::HitLockedCube(CubeController& cube) {
    cube.VibrateRow();
    if (GameController* board = Board()) Play(*board->cubeCollisionSound);
    cube.PlayHitEffect();
    LeaveBallParent();
}

void BallController::DamageCube(CubeController& cube) {
    if (GameController* board = Board()) {
        const float worn =
            cube.cubeStartPower > 0
                ? 1.f - static_cast<float>(cube.cubePower) / static_cast<float>(cube.cubeStartPower)
                : 1.f;
        board->damageSound->pitch = TurnPitch::ForHit(cube.RowIndex(), worn);
        Play(*board->damageSound);
    }
    cube.DescreaseCubePower(BallDamage());
    if (cube.cubePower == 0) {
        OpenCube(cube);
        return;
    }
    cube.PlayHitEffect();
    cube.SetCubeColor();
    cube.SetCubeText();
    LeaveBallParent();
}

// The ball that opens a cube is used up by it; the next ball to arrive makes it emit.
void BallController::OpenCube(CubeController& cube) {
    cube.PlayHitEffect();
    cube.currentStatus = CubeController::Status::Unlocked;
    cube.SetCubeColor();
    cube.SetCubeText();
    LeaveBallParent();
    GameController* board = Board();
    if (!board) return;
    if (board->pyramidController) board->pyramidController->FindEnterBallCounts();
    board->ControlPyramidCompleted();
}

// Marked busy before the emission starts: an emission of no pairs ends in its first step, and
// must leave the cube idle, not busy for good.
void BallController::EnterOpenCube(CubeController& cube) {
    CountCombo();
    if (GameController* board = Board()) {
        TuneToCombo(*board);
        if (board->hopSound) Play(*board->hopSound);
    }
    if (cube.currentlyActive) return;
    cube.currentlyActive = true;
    cube.StartSpawnBall();
}

// At the top of the scene the ball no longer keeps the turn open.
void BallController::LeaveBallParent() { transform().SetParent(nullptr, true); }

void BallController::Finish() {
    world().tweens.KillTweensOf(gameObject());
    world().Destroy(gameObject());
}

int BallController::BallDamage() const {
    const PreferenceStore& prefs = *world().services.prefs;
    return AddClamped(prefs.GetInt(PrefKeys::ballDamageLevel), prefs.GetInt(PrefKeys::extraDamage));
}

// Found when the ball starts; a contact in the ball's very first frame comes before that.
GameController* BallController::Board() {
    if (gameController) return gameController;
    if (GameObject* found = world().FindWithTag(Tags::gameController))
        gameController = found->GetComponent<GameController>();
    return gameController;
}
