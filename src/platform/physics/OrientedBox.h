#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

// A box in world space, turned any way. Axes are unit length and perpendicular; halfExtents are
// measured along them.
struct OrientedBox {
    glm::vec3 center{0.f};
    glm::vec3 axes[3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    glm::vec3 halfExtents{0.5f};

    Bounds bounds() const {
        const glm::vec3 reach = glm::abs(axes[0]) * halfExtents.x +
                                glm::abs(axes[1]) * halfExtents.y +
                                glm::abs(axes[2]) * halfExtents.z;
        return Bounds::Around(center, reach);
    }

    // The point as seen from the box: coordinates along its axes, relative to its center.
    glm::vec3 ToLocal(const glm::vec3& point) const {
        const glm::vec3 d = point - center;
        return {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
    }
};
