#include "platform/time/RoutineScheduler.h"

#include <algorithm>

namespace {
// Headless steps of 1/60 s add up to a hair under a round figure; a wait of 0.05 s must still end
// on the third frame.
constexpr double timeEpsilon = 1e-6;
}  // namespace

RoutineState::~RoutineState() {
    if (coroutine) coroutine.destroy();
}

void RoutineState::Finish() {
    finished = true;
    if (!running && coroutine) {
        coroutine.destroy();
        coroutine = {};
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines) r->Finish();
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Routine routine, Component* owner) {
    auto state = std::allocate_shared<RoutineState>(SmallBlockAllocator<RoutineState>());
    state->coroutine = routine.Release();
    state->owner = owner;
    routines.push_back(state);
    return state;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    if (state.coroutine.done()) state.finished = true;
    if (state.finished) {
        state.Finish();
        return;
    }
    const RoutineWait& wait = state.coroutine.promise().wait;
    state.waitFrame = time.frameCount();
    state.waitKind = wait.kind;
    switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            state.resumeAt = time.timeAsDouble() + wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            state.resumeAt = time.unscaledTimeAsDouble() + wait.seconds;
            break;
        default:
            break;
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (state.finished || time.frameCount() <= state.waitFrame) return false;
    switch (state.waitKind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return time.timeAsDouble() + timeEpsilon >= state.resumeAt;
        case RoutineWait::Kind::RealSeconds:
            return time.unscaledTimeAsDouble() + timeEpsilon >= state.resumeAt;
        case RoutineWait::Kind::Until:
            return state.coroutine.promise().wait.condition();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass are appended; they began their wait this frame and are
    // not due, so walking by index is safe. Nothing leaves the list before the pass is over, so
    // each state stays alive while it runs, even if the routine stops itself.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineState& state = *routines[i];
        if (IsDue(state)) Resume(state);
    }
    std::erase_if(routines, [](const auto& r) { return r->finished; });
}
