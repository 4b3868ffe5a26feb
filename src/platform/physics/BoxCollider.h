#pragma once

#include "platform/physics/Collider.h"

// A box of the given size around center, in the object's local space: it turns and scales with
// the object, so a cube turned 45° about Y is a diamond, not its bounding square.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(false) {}

    glm::vec3 size{1.f};

    // Worked out again only when the object, a parent, the size or the center moved: most boxes
    // (the board's cubes) stand still, and the physics reads every one every step.
    ColliderShape WorldShape() const override { return ColliderShape(WorldBox()); }
    // The same box, by reference to the one kept: the step reads every cube every step.
    const OrientedBox& WorldBox() const;

private:
    OrientedBox Compute() const;

    mutable OrientedBox box;
    mutable glm::vec3 boxCenter{0.f}, boxSize{0.f};
    mutable std::uint64_t boxStamp = 0;  // the transform's world stamp it was worked out at
};
