#pragma once

#include "platform/physics/Collider.h"

// A box of the given size around center, in the object's local space: it turns and scales with
// the object, so a cube turned 45° about Y is a diamond, not its bounding square.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(false) {}

    glm::vec3 size{1.f};

    ColliderShape WorldShape() const override;
};
