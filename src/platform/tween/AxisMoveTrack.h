#pragma once

#include <glm/glm.hpp>

#include "platform/tween/TweenTrack.h"

class Transform;

// A straight run of one axis of the target's world position. The other axes are read at every
// step, so two axis moves of one object run side by side. It writes the target straight, with no
// setter to call through: every coin falls on one.
class AxisMoveTrack : public TweenTrack {
public:
    AxisMoveTrack(float start, float end, int axis, Transform& target)
        : start(start), end(end), axis(axis), target(&target) {}

    void Apply(float eased, float linear) override;
    void MakeRelative() override { end = start + end; }
    float Distance() const override { return glm::distance(start, end); }

private:
    float start;
    float end;
    int axis;
    Transform* target;
};
