#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace {

float Largest(const glm::vec3& scale) {
    const glm::vec3 size = glm::abs(scale);
    return glm::max(size.x, glm::max(size.y, size.z));
}

}  // namespace

Sphere SphereCollider::WorldSphere() const {
    const Transform& t = gameObject().transform();
    // Most spheres sit on their object's origin: one rotation fewer per ball and step.
    const bool centered = center == glm::vec3(0.f);
    // A root's world values are its local ones, and so are those of a ball under a parent at the
    // origin: no pose to work out for an object that moves every step.
    if (t.WorldIsLocal()) {
        const glm::vec3 worldCenter = centered ? t.localPosition : t.TransformPoint(center);
        return Sphere{worldCenter, std::abs(radius) * Largest(t.localScale)};
    }
    const Transform::WorldPose& pose = t.worldPose();
    const glm::vec3 worldCenter = centered ? pose.position : t.TransformPoint(center);
    return Sphere{worldCenter, std::abs(radius) * Largest(pose.lossyScale)};
}
