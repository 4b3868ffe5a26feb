#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = gameObject().transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const float largest = glm::max(scale.x, glm::max(scale.y, scale.z));
    // Most spheres sit on their object's origin: one rotation fewer per ball and step.
    const glm::vec3 worldCenter =
        center == glm::vec3(0.f) ? t.position() : t.TransformPoint(center);
    return ColliderShape(Sphere{worldCenter, std::abs(radius) * largest});
}
