#pragma once

#include "platform/physics/Collider.h"

// A sphere around center. It keeps its round shape under any scale: the radius grows with the
// largest axis of the object's lossy scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(true) {}

    float radius = 0.5f;

    ColliderShape WorldShape() const override { return ColliderShape(WorldSphere()); }
    Sphere WorldSphere() const;
};
