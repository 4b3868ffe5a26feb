/*
 * Hands the ray to the free function matching the stored shape.
 */
#include "platform/physics/ColliderShape.h"

#include "platform/physics/RayIntersection.h"

std::optional<float> ColliderShape::RayDistance(const Ray& ray) const {
    return isSphere() ? ::RayDistance(ray, sphereShape) : ::RayDistance(ray, boxShape);
}
