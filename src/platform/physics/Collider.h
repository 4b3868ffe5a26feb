#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ColliderShape.h"

// A shape attached to an object that takes part in trigger contacts and queries while it is
// active and enabled. Its layer is its object's layer, read every step; outside 0..31 it takes
// part in nothing. Colliders only report overlaps: a contact needs at least one trigger, and
// nothing is pushed apart.
class Collider : public Component {
public:
    // In the object's local space, like the shape's size.
    glm::vec3 center{0.f};
    bool isTrigger = false;

    int layer() const { return gameObject().layer(); }
    // Where the shape is now, read from the transform.
    virtual ColliderShape WorldShape() const = 0;
    // Whether this is a SphereCollider, known without a call: the step reads thousands of balls.
    bool IsSphere() const { return sphereShaped; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider(bool isSphere) : sphereShaped(isSphere) {}

private:
    friend class ContactTracker;
    friend class PhysicsWorld;

    // Few bytes: the shape's own fields (radius, size) come after these, and the step reads
    // them for every ball.
    bool registered = false;
    bool sphereShaped;
    std::uint32_t slot = 0;               // index in the physics world's lists while registered
    int listedLayer = -1;                 // the layer whose list holds it, -1 for none
    std::uint32_t layerSlot = 0;          // its place in that list
    std::uint64_t registrationOrder = 0;  // orders contact delivery
};
