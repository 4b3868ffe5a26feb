#include "platform/tween/JumpTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

JumpTrack::JumpTrack(const glm::vec3& start, const glm::vec3& end, float height, int jumps,
                     Transform& target)
    : start(start), end(end), height(height), jumps(std::max(jumps, 1)), target(&target) {}

void JumpTrack::Apply(float eased, float linear) {
    glm::vec3 point = glm::mix(start, end, eased);
    const float hops = linear * static_cast<float>(jumps);
    const float u = hops - std::floor(hops);  // 0 again at the end of every jump, and at the end
    point.y = glm::mix(start.y, end.y, linear) + height * 4.f * u * (1.f - u);
    // A ball's parent sits at the origin: its local position is the point, with no inverse of
    // the parent's transform to work out.
    if (target->WorldIsLocal()) {
        target->localPosition = point;
    } else {
        target->SetPosition(point);
    }
}
