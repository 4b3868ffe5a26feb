/*
 * Passes each call on to the shared state behind a weak pointer, locked for that one call. If the
 * state is gone the call changes nothing, and the setters return the handle either way, so a chain
 * carries on.
 */
#include "platform/tween/Tween.h"

#include <spdlog/spdlog.h>

#include "platform/tween/TweenState.h"

namespace {

// Relative and speed-based are settled at the first step; setting them later would silently do
// nothing, which is worth a warning.
bool CanStillSettle(const TweenState& tween, const char* option) {
    if (!tween.started) return true;
    spdlog::warn("Tween option {} set after the tween's first step; ignored", option);
    return false;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count) {
    if (auto s = state.lock()) s->loops = count == 0 ? 1 : count;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // The null test must stay in front, since CanStillSettle reads the state; a refused call
    // leaves the earlier setting.
    if (auto s = state.lock(); s && CanStillSettle(*s, "relative")) s->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto s = state.lock(); s && CanStillSettle(*s, "speed-based")) s->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto s = state.lock()) s->realTime = realTime;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = state.lock()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state.lock()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (auto s = state.lock()) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto s = state.lock()) s->paused = false;
    return *this;
}

bool Tween::IsActive() const {
    // A finished tween stays in the manager's list until its pass ends, so a lock that succeeds
    // does not yet prove it is running.
    auto s = state.lock();
    return s && s->IsActive();
}

void Tween::Kill(bool complete) {
    if (auto s = state.lock()) s->Kill(complete);
}
