#include "platform/tween/TweenState.h"

#include <cmath>
#include <utility>

namespace {
// Frames of 1/60 s add up to a hair under a round figure; a 0.05 s tween must still end on the
// third frame, as a 0.05 s wait does.
constexpr double timeEpsilon = 1e-6;
}  // namespace

void TweenState::Advance(double delta) {
    Begin();
    elapsed += delta;
    const bool done = loops > 0 && elapsed + timeEpsilon >= static_cast<double>(duration) * loops;
    if (done) {
        track->Apply(1.f, 1.f);
    } else {
        ApplyAt(elapsed);
    }
    NotifyUpdate();
    if (done && !finished) Complete();
}

void TweenState::Kill(bool complete) {
    if (finished) return;
    if (!complete || !TargetAlive()) {
        finished = true;
        return;
    }
    Begin();
    track->Apply(1.f, 1.f);
    Complete();
}

void TweenState::Begin() {
    if (started) return;
    started = true;
    if (relative) track->MakeRelative();
    if (speedBased) duration = duration > 0 ? track->Distance() / duration : 0;
}

void TweenState::ApplyAt(double time) {
    if (duration <= 0) {
        track->Apply(1.f, 1.f);
        return;
    }
    const double seconds = duration;
    // Within the first play the remainder is the time itself, exactly: no division to wait for.
    const double inLoop = time < seconds ? time : std::fmod(time, seconds);
    const float progress = static_cast<float>(inLoop / seconds);
    track->Apply(EaseValue(ease, progress), progress);
}

void TweenState::NotifyUpdate() {
    if (!onUpdate) return;
    // The callback may set a new update callback on this very tween; it must not be destroyed
    // while it runs.
    std::function<void()> callback = std::exchange(onUpdate, {});
    callback();
    if (!onUpdate) onUpdate = std::move(callback);
}

void TweenState::Complete() {
    finished = true;
    if (!onComplete) return;
    std::function<void()> callback = std::exchange(onComplete, {});
    callback();
}
