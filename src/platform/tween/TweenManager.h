#pragma once

class Time;

// Runs every live tween of a world once a frame, in the tween phase.
class TweenManager {
public:
    explicit TweenManager(const Time& time) : time(time) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update() {}

private:
    const Time& time;
};
