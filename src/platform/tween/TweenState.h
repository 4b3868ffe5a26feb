#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTrack.h"

class GameObject;

// One tween: its track, its clock and options, its callbacks. The TweenManager owns it and steps
// it; Tween handles hold it weakly.
struct TweenState {
    std::unique_ptr<TweenTrack> track;
    const GameObject* target = nullptr;     // for killing by target; null for a free value
    std::shared_ptr<LifeToken> targetLife;  // empty: nothing to outlive
    // The target's tweens in the order they were made, from its life token's first one: the
    // manager's index for killing by target.
    TweenState* nextOfTarget = nullptr;
    TweenState* previousOfTarget = nullptr;  // of the first one: the last
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Seconds; for a speed-based tween, units per second until its first step turns it into
    // seconds.
    float duration = 0;
    double elapsed = 0;             // on the tween's own clock, across all loops
    std::int64_t createdFrame = 0;  // it takes no step in the frame that made it
    int loops = 1;                  // plays in all; negative: without end
    Ease ease = defaultEase;
    bool relative = false;
    bool speedBased = false;
    bool realTime = false;
    bool paused = false;
    bool started = false;   // relative and speed-based are settled at the first step
    bool finished = false;  // completed or killed; the manager drops it after its pass

    bool TargetAlive() const { return !targetLife || targetLife->alive; }
    bool IsActive() const { return !finished && TargetAlive(); }
    void Advance(double delta);
    // With complete, it lands on its end value and runs the completion callback first.
    void Kill(bool complete);

private:
    void Begin();
    void ApplyAt(double time);
    void NotifyUpdate();
    void Complete();
};
