#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Makes its object move on its own each physics step: it falls under the world's gravity and
// keeps its velocity. A kinematic body is left where the game puts it (tweens, jumps). There are
// no collisions: bodies pass through colliders, reporting only trigger contacts.
class Rigidbody final : public Component {
public:
    glm::vec3 velocity{0.f};  // world units per second, in world space
    bool useGravity = true;
    bool isKinematic = false;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    std::size_t slot = 0;  // index in the physics world's list while registered
    bool registered = false;
};
