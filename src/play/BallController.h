#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "state/BoardGeometry.h"

class CubeController;
class GameController;
class GameObject;

// A ball of a volley or of a cube's emission. It lives for one cube contact or one fall into a
// coin: a locked cube swallows it, a damageable cube takes its damage, an open cube counts it and
// starts emitting. Balls that stop counting for the end of the turn leave the ball parent first.
// A replay's ball (LeaderboardBallController) is this ball with its own damage, coin and end of
// volley.
class BallController : public Component {
public:
    enum class Jump { None, Left, Right, LeftInfinite, RightInfinite };
    // The ball's children, in this order: a coin hides the visible sphere, found by its place.
    enum Child { Trail = 0, Mesh = 1, BlastEffect = 2 };

    bool isTouched = false;  // its one contact is taken: later ones are ignored
    bool canTouch = false;   // false while fresh, so it cannot touch the cube that emitted it
    GameObject* blastEffect = nullptr;  // set on the template: the coin burst, hidden until then
    bool isLastBall = false;  // one of a cube's last pair: its end starts the end-of-turn check
    Jump jump = Jump::None;   // the jump it was sent on

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // One row down, to the lower right or lower left cube.
    void JumpRight();
    void JumpLeft();
    // Out of the bottom row: the same jumps, then a fall into a coin.
    void JumpRightInfinite();
    void JumpLeftInfinite();

protected:
    // A damageable cube is hit: it loses the ball's damage and opens at 0.
    virtual void DamageCube(CubeController& cube);
    // A last ball is done, inside its contact or a frame after its coin: the board's end-of-turn
    // check.
    virtual void LastBallFinished();
    // Its coin burst: one more scoring ball of the volley it fell from.
    virtual void CountCoin(int volley);

    void LeaveBallParent();
    GameController* Board();

private:
    // Half the spacing of two cubes of a row, one row step down and towards the front.
    static inline const glm::vec3 rightJump{BoardGeometry::xDistance / 2, -1.f,
                                            -BoardGeometry::zDistance};
    static inline const glm::vec3 leftJump{-BoardGeometry::xDistance / 2, -1.f,
                                           -BoardGeometry::zDistance};
    static constexpr float jumpPower = 3.f;
    static constexpr float fallDistance = 10.f;  // far below the screen
    static constexpr float fallSpeed = 8.f;
    // From the start of the last jump: it stops counting for the end of the turn after
    // coinDelay and bursts up to coinSpread later, so the coins of one row do not pop in step.
    static constexpr float coinDelay = 1.f;
    static constexpr float coinSpread = 0.5f;

    Tween StartJump(const glm::vec3& offset);
    void JumpOut(const glm::vec3& offset);
    void Fall();
    Routine TurnToCoin();
    // Into the coin of a ball that fell from that volley.
    void Burst(int volley);

    void HitLockedCube(CubeController& cube);
    void OpenCube(CubeController& cube);
    void EnterOpenCube(CubeController& cube);
    void Finish();

    int BallDamage() const;

    float jumpTime = 0.5f;  // one jump to the next row
    GameController* gameController = nullptr;
};
