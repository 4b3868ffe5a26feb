#pragma once

#include <memory>
#include <vector>

#include "platform/time/Routine.h"
#include "platform/time/Time.h"

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> coroutine;
    Component* owner = nullptr;
    std::int64_t waitFrame = 0;  // frame in which the current wait began
    double resumeAt = 0;         // for timed waits, on the clock the wait names
    // The current wait's kind, copied from the frame: the scheduler asks every routine every
    // frame whether it is due, and the frames lie apart in memory.
    RoutineWait::Kind waitKind = RoutineWait::Kind::NextFrame;
    bool running = false;        // inside resume(): destroying the frame now would be fatal
    bool finished = false;

    ~RoutineState();
    void Finish();  // stops it; frees the coroutine frame at once unless it is running
};

// Owns every started routine of a world and resumes them in the frame's routine phase, in the
// order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Takes the routine over without running it, so that its owner can note it first: a routine
    // may hide its own object before its first wait, and that must stop it.
    std::shared_ptr<RoutineState> Adopt(Routine routine, Component* owner);
    // Runs an adopted routine up to its first wait, now.
    void RunFirstStep(RoutineState& state) { Resume(state); }
    void ResumeDue();
    std::size_t Count() const { return routines.size(); }

private:
    void Resume(RoutineState& state);
    bool IsDue(const RoutineState& state) const;

    const Time& time;
    std::vector<std::shared_ptr<RoutineState>> routines;
};
