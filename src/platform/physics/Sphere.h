#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

// A sphere in world space.
struct Sphere {
    glm::vec3 center{0.f};
    float radius = 0.5f;

    Bounds bounds() const { return Bounds::Around(center, glm::vec3(radius)); }
};
