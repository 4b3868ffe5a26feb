#pragma once

#include "platform/core/Prefab.h"

class ParticleEffect;
class TrailRenderer;

// The template of every ball on the board: a small glowing sphere with a short trail and the coin
// burst it turns into.
class BallPrefab {
public:
    static Prefab Create();
    // The same ball for the replay boards, tagged so that closing a replay finds every one.
    static Prefab CreateLeaderboard();

    // The look of a ball's trail and of its coin burst, for whatever else draws them.
    static void StyleTrail(TrailRenderer& trail);
    static void StyleCoinBurst(ParticleEffect& burst);
};
