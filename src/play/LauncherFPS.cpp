/*
 * Throws a turn's volley of balls onto the pyramid and turns presses on the board into gift-box
 * and lock actions. LaunchBalls starts a coroutine that raises the volley counter, then sends
 * balls one by one through the launcher's mouth to the apex, with the ball made at the start going
 * first. Independently, Update casts a ray for each new press and acts on the tag of what it hits.
 * An advert lock is remembered in lastClickedLock between the tap and the call that unlocks it.
 */
#include "play/LauncherFPS.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "board/LockController.h"
#include "board/PyramidController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/BallController.h"
#include "play/GameController.h"
#include "play/StartShootButtonController.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/Tags.h"

void LauncherFPS::Awake() {
    assert(objToLaunch && launchPoint && spawnPoint &&
           "the scene wires the ball template, the launch point and the spawn point");
    assert(transform().GetChild(MovablePart) && "the launcher has the part it kicks");
}

// Without a tagged board, pyramid stays null: volleys still fly, but the enter counts are not
// refreshed and gift-box taps do nothing.
void LauncherFPS::Start() {
    lastClickedLock.Reset();
    if (GameObject* found = world().FindWithTag(Tags::gameController))
        gameController = found->GetComponent<GameController>();
    pyramid = gameController ? gameController->pyramid : nullptr;
    firstBall = InstantiateBall().handle();
}

void LauncherFPS::Update() { HandleClickabeObjects(); }

void LauncherFPS::LaunchBalls() { StartCoroutine(Volley()); }

// The volley size is read again before every ball, so a bonus granted mid-volley still counts.
Routine LauncherFPS::Volley() {
    PrepareVolley();
    for (int i = 0; i < BallsInVolley(); ++i) {
        // A volley of 3 throws the waiting ball and two new ones; if the handle is empty, the
        // first is made on the spot too.
        GameObject& ball = i == 0 && firstBall ? *firstBall : InstantiateBall();
        const glm::vec3 mouth = launchPoint->position() + launchShift;
        Throw(ball, mouth);
        Recoil(mouth);
        if (launchSound) launchSound->PlayOneShot(launchSound->clip);
        co_await WaitForSeconds(launchDelay);
    }
}

// Raised once per volley, not per ball, because GenerateGiftboxLevelVersion draws on this counter:
// with a frequency of 3, volleys 3, 6 and 9 qualify.
void LauncherFPS::PrepareVolley() {
    Prefs().SetInt(PrefKeys::launchCount, AddClamped(Prefs().GetInt(PrefKeys::launchCount), 1));
    if (auto* pyramidController = pyramid ? pyramid->GetComponent<PyramidController>() : nullptr)
        pyramidController->FindEnterBallCounts();
}

// At least one ball, whatever the store says: only a ball's end can end the turn, so an empty
// volley would leave the turn running for good.
int LauncherFPS::BallsInVolley() const {
    // Level 4 with 2 extra balls gives 6; 0 and 0 still gives 1.
    return std::max(1, AddClamped(Prefs().GetInt(PrefKeys::ballCountLevel),
                                  Prefs().GetInt(PrefKeys::extraBall)));
}

// Into the mouth, then one arc onto the point a row step above the apex.
void LauncherFPS::Throw(GameObject& ball, const glm::vec3& mouth) {
    Transform& flying = ball.transform();
    // The jump is chained to the end of the load, so the two moves never fight over the position.
    // Its target is absolute, unlike the relative jumps a ball makes from cube to cube. The
    // callback refers to the ball's own Transform, so the ball must outlive the load.
    world().tweens.Move(flying, mouth, loadTime).OnComplete([this, &flying] {
        world()
            .tweens
            .Jump(flying, BoardGeometry::firstCubePosition, launchPower, 1,
                  RemoteVariables::launchSpeed)
            .SetEase(Ease::Linear);
    });
}

// The movable part of the launcher kicks to the mouth and back with every shot.
void LauncherFPS::Recoil(const glm::vec3& mouth) {
    Transform* part = transform().GetChild(MovablePart);
    // Read at the moment of the shot, so the part returns to where it stood then. The whole kick
    // takes two loadTimes; a shot fired sooner would take a mid-kick place as its rest.
    const glm::vec3 rest = part->position();
    world()
        .tweens.Move(*part, mouth, loadTime)
        .SetEase(Ease::Linear)
        .OnComplete([this, part, rest] {
            world().tweens.Move(*part, rest, loadTime).SetEase(Ease::Linear);
        });
}

// Leaves firstBall as it is: the next volley opens with this ball only if that handle is pointed
// at it.
GameObject& LauncherFPS::Create() {
    GameObject& ball = InstantiateBall();
    ball.name = "Ball";
    return ball;
}

GameObject& LauncherFPS::InstantiateBall() {
    GameObject& ball = world().Instantiate(objToLaunch, spawnPoint->position(),
                                           spawnPoint->rotation(), launchObjParent);
    // A thrown ball has no emitting cube to avoid. Left false, BallController would ignore its
    // contacts and the ball would never finish.
    if (auto* controller = ball.GetComponent<BallController>()) controller->canTouch = true;
    return ball;
}

void LauncherFPS::HandleClickabeObjects() {
    const Input* input = Input::Of(world());
    if (!input || !input->pointer().pressedThisFrame) return;
    const ButtonHandler* hub = ButtonHandler::instance;
    // A press on the UI must not also reach the cube or lock drawn behind it.
    if ((hub && PanelShown(hub->popupPanel)) || IsPointerOverUIObject(world())) return;
    const std::optional<Ray> ray = input->PointerRay();
    if (!ray) return;
    const std::optional<RaycastHit> hit = world().physics.Raycast(*ray, maxTapDistance);
    if (!hit) return;
    GameObject& tapped = hit->collider->gameObject();
    if (tapped.tag == Tags::giftBox) {
        TapGiftBox(tapped);
    } else if (tapped.tag == Tags::lock) {
        TapLock(tapped);
    }
}

// Only between turns: the wheel's multiplier is for the next volley.
void LauncherFPS::TapGiftBox(GameObject& giftBox) {
    ButtonHandler* hub = ButtonHandler::instance;
    if (!hub || !PanelShown(hub->startPanel) || !gameController) return;
    Transform* cube = giftBox.transform().parent();
    // The tagged box is a child of its cube, and SuccessfulGiftOpen looks for the CubeController
    // on the stored object, so the parent is kept.
    gameController->lastClickedCube = cube ? cube->gameObject().handle() : Handle<GameObject>();
    hub->OpenSpinPanel();
}

// Between turns and during one, never behind a card, and not while the play button is held.
void LauncherFPS::TapLock(GameObject& lockButton) {
    const ButtonHandler* hub = ButtonHandler::instance;
    if (!hub || PlayButtonHeld(*hub)) return;
    if (!(PanelShown(hub->startPanel) || PanelShown(hub->gamePlayPanel))) return;
    if (Transform* lock = lockButton.transform().parent()) LockOpen(lock->gameObject());
}

// A coin lock is bought at once; an advert lock waits here for its reward.
void LauncherFPS::LockOpen(GameObject& currentLock) {
    auto* lock = currentLock.GetComponent<LockController>();
    if (!lock) return;
    if (lock->unlockType != LockController::UnlockType::Ad) {
        lock->Buy();
        return;
    }
    // Stored before the claim, so a reward granted inside that call already finds its lock.
    lastClickedLock = currentLock.handle();
    if (ButtonHandler::instance) ButtonHandler::instance->ClaimOpenRowRewarded();
}

void LauncherFPS::UnlockLastClickedLock() {
    auto* lock = lastClickedLock ? lastClickedLock->GetComponent<LockController>() : nullptr;
    if (!lock) {
        spdlog::warn("Possible error while opening lock");
        return;
    }
    lock->Unlock();
    // Each tap pays for one unlock: a second call without a new tap ends in the warning above.
    lastClickedLock.Reset();
}

bool LauncherFPS::IsPointerOverUIObject(const World& world) {
    const Input* input = Input::Of(world);
    return input && input->IsPointerOverUI();
}

bool LauncherFPS::PlayButtonHeld(const ButtonHandler& hub) {
    const auto* button = hub.startPlayButton
                             ? hub.startPlayButton->GetComponent<StartShootButtonController>()
                             : nullptr;
    return button && button->isSelected;
}

// A null panel counts as hidden, so a missing popup blocks nothing, while a missing start panel
// keeps gift boxes shut.
bool LauncherFPS::PanelShown(const GameObject* panel) const { return panel && panel->activeSelf(); }

PreferenceStore& LauncherFPS::Prefs() const { return *world().services.prefs; }
