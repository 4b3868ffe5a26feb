#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenTrack.h"

// Turns Euler angles (degrees) from start to end. Working on angles rather than quaternions is
// what lets a wheel spin through 900 degrees: a quaternion forgets the whole turns.
class RotationTrack : public TweenTrack {
public:
    using Setter = std::function<void(const glm::vec3& degrees)>;

    RotationTrack(const glm::vec3& startDegrees, const glm::vec3& endDegrees, RotateMode mode,
                  Setter setter);

    void Apply(float eased, float linear) override;
    void MakeRelative() override { end = start + end; }
    float Distance() const override { return glm::length(Turn()); }

private:
    glm::vec3 Turn() const;

    glm::vec3 start;
    glm::vec3 end;
    RotateMode mode;
    Setter setter;
};
