#pragma once

#include <glm/glm.hpp>

class Collider;

// Where a ray first met a collider. The collider lives at least until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
};
