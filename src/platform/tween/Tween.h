#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/Ease.h"

struct TweenState;

// Names one tween made by the TweenManager: set its options, kill it, ask whether it still runs.
// Chain the options where the tween is made:
//
//     world().tweens.MoveY(transform(), -10.f, 8.f)
//         .SetRelative()
//         .SetSpeedBased()
//         .SetEase(Ease::Linear);
//
// A handle never keeps its tween alive. Once the tween has completed, been killed or lost its
// target, every call does nothing and IsActive reads false; so does an empty handle.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Plays count times in all (0 counts as 1), each time from the start again; a negative count
    // loops without end and never completes.
    Tween& SetLoops(int count);
    // The end value is an offset from the start. Read at the tween's first step, in the next
    // frame: set it where the tween is made.
    Tween& SetRelative(bool relative = true);
    // The duration given is a speed in units per second. Read at the first step, like
    // SetRelative.
    Tween& SetSpeedBased(bool speedBased = true);
    // Runs on real time, so it goes on while the game is paused (time scale 0).
    Tween& SetRealTime(bool realTime = true);
    // Called after every step, the last one included, once the new value is written.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once, after the end value is written; not when the tween is killed without
    // completing, nor when its target is destroyed.
    Tween& OnComplete(std::function<void()> callback);
    // A paused tween holds its value and its clock; it still counts as active.
    Tween& Pause();
    Tween& Play();

    bool IsActive() const;
    // Stops the tween where it stands; with complete, it first lands on its end value and runs its
    // completion callback.
    void Kill(bool complete = false);

private:
    std::weak_ptr<TweenState> state;
};
