#pragma once

// Turns the real time between rendered frames into whole steps of the game's fixed length, the
// same steps a headless run takes: several when the frames fall behind, none when they run ahead.
// The time not yet stepped is carried to the next frame, so over a run the steps keep up with
// the real clock.
class FixedStepClock {
public:
    // A stall (a dragged window, a debugger stop, a machine that cannot keep up) is stepped as at
    // most maxStepsPerFrame steps; the rest of it is dropped and the game runs late rather than
    // spending ever longer frames catching up with itself.
    FixedStepClock(double step, int maxStepsPerFrame);

    // The steps to run for a frame that began elapsedSeconds after the last one.
    int StepsFor(double elapsedSeconds);
    // Forgets the time owed: the time spent paused is no time to catch up.
    void Reset() { owed = 0; }
    double owedSeconds() const { return owed; }

private:
    double step;
    int maxStepsPerFrame;
    // A frame a little short of a whole step still takes it (and owes the difference): frames
    // paced at the step's own rate wake a few hundred microseconds early or late, and without
    // this slack the steps would stutter between zero and two a frame.
    double slack;
    double owed = 0;
};
