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
    // A root's world values are its local ones: no walk up the hierarchy at all.
    if (!t.parent()) {
        const glm::vec3 worldCenter = centered ? t.localPosition : t.TransformPoint(center);
        return Sphere{worldCenter, std::abs(radius) * Largest(t.localScale)};
    }
    const glm::vec3 worldCenter = centered ? t.position() : t.TransformPoint(center);
    return Sphere{worldCenter, std::abs(radius) * Largest(t.lossyScale())};
}
