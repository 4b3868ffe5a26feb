#pragma once

#include "platform/core/Component.h"

// A ball of a volley or of a cube's emission. For now it holds what the cubes set on it and
// records the jump it was sent on; the jump paths, the contacts with cubes and the turn into a
// coin come with the shooting work, which completes this class.
class BallController : public Component {
public:
    enum class Jump { None, Left, Right, LeftInfinite, RightInfinite };

    bool canTouch = false;    // false while fresh, so it cannot touch the cube that emitted it
    bool isLastBall = false;  // one of a cube's last pair: its end starts the end-of-turn check
    Jump jump = Jump::None;   // the jump it was sent on

    void JumpRight();
    void JumpLeft();
    // Out of the bottom row: the same jumps, then a fall into a coin.
    void JumpRightInfinite();
    void JumpLeftInfinite();
};
