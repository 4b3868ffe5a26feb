/*
 * Computes the world sphere for the cases WriteWorldSphere does not settle inline.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"

// Off-center, or under a parent that is placed, turned or scaled.
Sphere SphereCollider::PosedSphere() const {
    const Transform& t = gameObject().transform();
    const bool centered = center == glm::vec3(0.f);
    if (t.WorldIsLocal())
        return Sphere{t.TransformPoint(center), std::abs(radius) * Largest(t.localScale)};
    const Transform::WorldPose& pose = t.worldPose();
    // A zero offset lands on the object's position under any turn or scale.
    const glm::vec3 worldCenter = centered ? pose.position : t.TransformPoint(center);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return Sphere{worldCenter, std::abs(radius) * Largest(pose.lossyScale)};
}
