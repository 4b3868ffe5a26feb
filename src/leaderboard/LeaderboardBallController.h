#pragma once

#include "play/BallController.h"

// A ball of a replay: the board's ball, except that it damages nothing and earns nothing. A
// damageable cube keeps its power and swallows the ball; a coin counts on the combo label alone;
// a finished last ball asks the replay's launcher for the next volley instead of ending a turn.
class LeaderboardBallController : public BallController {
protected:
    void DamageCube(CubeController& cube) override;
    void LastBallFinished() override;
    void CountCoin(int volley) override;
};
