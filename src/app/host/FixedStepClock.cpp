#include "app/host/FixedStepClock.h"

#include <cassert>
#include <cmath>

FixedStepClock::FixedStepClock(double step, int maxStepsPerFrame)
    : step(step), maxStepsPerFrame(maxStepsPerFrame), slack(step / 4) {
    assert(step > 0 && maxStepsPerFrame >= 1);
}

int FixedStepClock::StepsFor(double elapsedSeconds) {
    // A clock that went backwards, or a NaN, is no time at all.
    if (std::isfinite(elapsedSeconds) && elapsedSeconds > 0) owed += elapsedSeconds;
    const double due = std::floor((owed + slack) / step);
    if (due > maxStepsPerFrame) {
        owed = 0;  // the stall is dropped, not owed: see the constructor
        return maxStepsPerFrame;
    }
    const int steps = static_cast<int>(due);
    owed -= steps * step;
    return steps;
}
