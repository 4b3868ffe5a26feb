#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/TweenTrack.h"

// A hop (or several) to an end point. x and z follow the tween's ease; y follows the straight line
// from start to end in time, plus an arc of the given height per jump. The arc rises over the
// first half of each jump, easing out, and falls over the second, easing in: the two quadratic
// halves meet in one parabola, 4u(1 − u) for u through the jump.
class JumpTrack : public TweenTrack {
public:
    using Setter = std::function<void(const glm::vec3&)>;

    JumpTrack(const glm::vec3& start, const glm::vec3& end, float height, int jumps, Setter setter);

    void Apply(float eased, float linear) override;
    void MakeRelative() override { end = start + end; }
    float Distance() const override { return glm::distance(start, end); }

private:
    glm::vec3 start;
    glm::vec3 end;
    float height;
    int jumps;
    Setter setter;
};
