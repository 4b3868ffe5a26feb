#pragma once

#include <glm/glm.hpp>

#include "platform/physics/OrientedBox.h"
#include "platform/physics/Sphere.h"

// Exact overlap tests between world-space shapes. Touching counts as overlapping, so a ball that
// lands exactly on a face still reaches the cube. The ones a crowd of balls runs every step are
// inline.
inline bool Overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

inline bool Overlaps(const Sphere& sphere, const OrientedBox& box) {
    const glm::vec3 local = box.ToLocal(sphere.center);
    const glm::vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec3 d = local - nearest;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

inline bool Overlaps(const OrientedBox& box, const Sphere& sphere) { return Overlaps(sphere, box); }

bool Overlaps(const OrientedBox& a, const OrientedBox& b);
