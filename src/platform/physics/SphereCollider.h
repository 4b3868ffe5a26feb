#pragma once

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

// A sphere around center. It keeps its round shape under any scale: the radius grows with the
// largest axis of the object's lossy scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(true) {}

    float radius = 0.5f;

    ColliderShape WorldShape() const override { return ColliderShape(WorldSphere()); }
    Sphere WorldSphere() const {
        Sphere sphere;
        WriteWorldSphere(sphere);
        return sphere;
    }
    // Inline for the common ball, centered on an object whose world values are its local ones,
    // and written field by field: the step reads thousands of them, and a sphere handed over
    // whole through memory waits for its own parts to land there.
    void WriteWorldSphere(Sphere& out) const {
        const Transform& t = gameObject().transform();
        if (center == glm::vec3(0.f) && t.WorldIsLocal()) {
            out.center.x = t.localPosition.x;
            out.center.y = t.localPosition.y;
            out.center.z = t.localPosition.z;
            out.radius = std::abs(radius) * Largest(t.localScale);
            return;
        }
        out = PosedSphere();
    }

private:
    static float Largest(const glm::vec3& scale) {
        const glm::vec3 size = glm::abs(scale);
        return glm::max(size.x, glm::max(size.y, size.z));
    }
    Sphere PosedSphere() const;
};
