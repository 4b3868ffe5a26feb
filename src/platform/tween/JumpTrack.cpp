#include "platform/tween/JumpTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

JumpTrack::JumpTrack(const glm::vec3& start, const glm::vec3& end, float height, int jumps,
                     Transform& target)
    : start(start), end(end), height(height), jumps(std::max(jumps, 1)), target(&target) {}

void JumpTrack::Apply(float eased, float linear) {
    const float hops = linear * static_cast<float>(jumps);
    const float u = hops - std::floor(hops);  // 0 again at the end of every jump, and at the end
    const glm::vec3 point{glm::mix(start.x, end.x, eased),
                          glm::mix(start.y, end.y, linear) + height * 4.f * u * (1.f - u),
                          glm::mix(start.z, end.z, eased)};
    // Under a parent at the origin (a ball's) this writes the local position straight, with no
    // inverse of the parent's transform to work out, and axis by axis: a point built in memory
    // and copied whole waits for its own parts to land.
    if (target->WorldIsLocal()) {
        target->localPosition.x = point.x;
        target->localPosition.y = point.y;
        target->localPosition.z = point.z;
        return;
    }
    target->SetPosition(point);
}
