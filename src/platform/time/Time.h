#pragma once

#include <cstdint>

// The clock of one world. Game time is scaled and stands still at time scale 0; real (unscaled)
// time always runs. Read it here, never from the system clock: that fails in pause and breaks
// repeatable headless runs.
class Time {
public:
    float deltaTime() const { return static_cast<float>(delta); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta); }
    float time() const { return static_cast<float>(gameTime); }
    float unscaledTime() const { return static_cast<float>(realTime); }
    double timeAsDouble() const { return gameTime; }
    double unscaledTimeAsDouble() const { return realTime; }
    std::int64_t frameCount() const { return frames; }

    float timeScale = 1.f;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    // A long hitch (a debugger stop, a dragged window) must not turn into one giant step.
    float maximumDeltaTime = 1.f / 3.f;

    // Called by the world once at the start of each frame.
    void BeginFrame(double unscaledStep) {
        if (unscaledStep > maximumDeltaTime) unscaledStep = maximumDeltaTime;
        if (unscaledStep < 0) unscaledStep = 0;
        unscaledDelta = unscaledStep;
        delta = unscaledStep * (timeScale > 0.f ? timeScale : 0.f);
        realTime += unscaledDelta;
        gameTime += delta;
        ++frames;
    }

private:
    double delta = 0;
    double unscaledDelta = 0;
    double gameTime = 0;
    double realTime = 0;
    std::int64_t frames = 0;
};
