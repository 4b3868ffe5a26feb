#include "platform/tween/AxisMoveTrack.h"

#include "platform/core/Transform.h"

void AxisMoveTrack::Apply(float eased, float /*linear*/) {
    const float value = glm::mix(start, end, eased);
    // Where the world values are the local ones, the axis is written in place.
    if (target->WorldIsLocal()) {
        target->localPosition[axis] = value;
        return;
    }
    glm::vec3 p = target->position();
    p[axis] = value;
    target->SetPosition(p);
}
