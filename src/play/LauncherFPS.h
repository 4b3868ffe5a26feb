#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"

class AudioSource;
class ButtonHandler;
class GameController;
class GameObject;
class PreferenceStore;
class Transform;
class World;

// The launcher at the foot of the pyramid. It keeps one ball waiting at its spawn point, throws a
// volley at the apex when a turn starts, and takes the taps on the board itself: a lock opens (or
// is bought), a closed gift box opens the bonus wheel. A replay's launcher (LeaderboardLauncherFPS)
// is this launcher with its own pyramid and volley size, and no taps.
class LauncherFPS : public Component {
public:
    // The launcher's children, in this order: the movable part, found by its place, kicks with
    // every shot; the points are wired to the fields below.
    enum Child { MovablePart = 0, LaunchPoint = 1, SpawnPoint = 2 };

    // Set in the scene.
    Prefab objToLaunch;  // the ball template
    Transform* launchPoint = nullptr;
    Transform* spawnPoint = nullptr;
    float launchDelay = 1.f;             // between two balls of a volley
    AudioSource* launchSound = nullptr;  // a ball leaves the mouth; none: silent
    // The board's ball parent: the waiting ball and the launched ones count among the balls on
    // the board, which the end of the turn relies on.
    Transform* launchObjParent = nullptr;

    GameObject* pyramid = nullptr;       // the board's, taken when the launcher starts
    Handle<GameObject> firstBall;        // waits at the spawn point for the next volley
    Handle<GameObject> lastClickedLock;  // an advert lock whose reward is pending

    void Awake() override;
    void Start() override;
    void Update() override;

    void LaunchBalls();
    // A fresh waiting ball at the spawn point, under the ball parent.
    GameObject& Create();
    void UnlockLastClickedLock();
    // True while the pointer is over an element of the interface: the tap is not the board's.
    static bool IsPointerOverUIObject(const World& world);

protected:
    // Before the first ball: the volley is counted and the board's ball counts taken.
    virtual void PrepareVolley();
    // Read again before every ball.
    virtual int BallsInVolley() const;
    GameObject& InstantiateBall();

private:
    // The ball drops a little into the mouth before it is thrown.
    static inline const glm::vec3 launchShift{0.f, -0.1f, -0.1f};
    static constexpr float loadTime = 0.1f;     // spawn point to mouth, and the recoil each way
    static constexpr float launchPower = 2.5f;  // height of the arc to the apex
    static constexpr float maxTapDistance = 100.f;

    Routine Volley();
    void Throw(GameObject& ball, const glm::vec3& mouth);
    void Recoil(const glm::vec3& mouth);

    void HandleClickabeObjects();
    void TapGiftBox(GameObject& giftBox);
    void TapLock(GameObject& lockButton);
    void LockOpen(GameObject& currentLock);
    bool PanelShown(const GameObject* panel) const;
    static bool PlayButtonHeld(const ButtonHandler& hub);

    PreferenceStore& Prefs() const;

    GameController* gameController = nullptr;
};
