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
//
// What every step reads comes first and together, so that the thousands of tweens of a volley
// cost the manager's pass two cache lines each; what only killing and completing read comes last.
struct TweenState {
    std::unique_ptr<TweenTrack> track;
    std::shared_ptr<LifeToken> targetLife;  // empty: nothing to outlive
    double elapsed = 0;                     // on the tween's own clock, across all loops
    std::int64_t createdFrame = 0;          // it takes no step in the frame that made it
    // Seconds; for a speed-based tween, units per second until its first step turns it into
    // seconds.
    float duration = 0;
    int loops = 1;  // plays in all; negative: without end
    Ease ease = defaultEase;
    bool relative = false;
    bool speedBased = false;
    bool realTime = false;
    bool paused = false;
    bool started = false;   // relative and speed-based are settled at the first step
    bool finished = false;  // completed or killed; the manager drops it after its pass
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    const GameObject* target = nullptr;  // for killing by target; null for a free value
    // The target's tweens in the order they were made, from its life token's first one: the
    // manager's index for killing by target.
    TweenState* nextOfTarget = nullptr;
    TweenState* previousOfTarget = nullptr;  // of the first one: the last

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
