#pragma once

#include <glm/glm.hpp>

// A half-line in world space. Keep direction normalized: hit distances are measured along it.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
