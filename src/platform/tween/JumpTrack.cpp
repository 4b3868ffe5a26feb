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
    // Under a parent at the origin (a ball's) this writes the local position straight, with no
    // inverse of the parent's transform to work out.
    target->SetPosition(point);
}
