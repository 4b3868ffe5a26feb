#pragma once

#include <glm/glm.hpp>

#include "platform/tween/TweenTrack.h"

class Transform;

// A hop (or several) to an end point. x and z follow the tween's ease; y follows the straight line
// from start to end in time, plus an arc of the given height per jump. The arc rises over the
// first half of each jump, easing out, and falls over the second, easing in: the two quadratic
// halves meet in one parabola, 4u(1 − u) for u through the jump. It writes the target's position
// straight, with no setter to call through (its local one when the world's and the parent's axes
// agree): thousands of balls jump at once.
class JumpTrack : public TweenTrack {
public:
    JumpTrack(const glm::vec3& start, const glm::vec3& end, float height, int jumps,
              Transform& target);

    void Apply(float eased, float linear) override;
    void MakeRelative() override { end = start + end; }
    float Distance() const override { return glm::distance(start, end); }

private:
    glm::vec3 start;
    glm::vec3 end;
    float height;
    int jumps;
    Transform* target;
};
