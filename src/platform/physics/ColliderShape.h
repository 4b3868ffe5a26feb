/*
 * Keeps a sphere or a box in one union, with a tag set at construction that decides which member
 * is read and which exact test a call is forwarded to.
 */
#pragma once

#include <optional>

#include "platform/physics/Bounds.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Sphere.h"

// The world-space shape of a collider at one moment: a sphere or an oriented box.
class ColliderShape {
public:
    explicit ColliderShape(const Sphere& sphere) : kind(Kind::Sphere), sphereShape(sphere) {}
    explicit ColliderShape(const OrientedBox& box) : kind(Kind::Box), boxShape(box) {}

    bool isSphere() const { return kind == Kind::Sphere; }
    const Sphere& sphere() const { return sphereShape; }  // only while isSphere()
    const OrientedBox& box() const { return boxShape; }   // only while !isSphere()
    Bounds bounds() const { return isSphere() ? sphereShape.bounds() : boxShape.bounds(); }

    bool Overlaps(const ColliderShape& other) const {
        // Box against sphere goes through the sphere overload, so the lines below only see a box
        // as other.
        if (other.isSphere()) return Overlaps(other.sphereShape);
        if (isSphere()) return ::Overlaps(sphereShape, other.boxShape);
        return ::Overlaps(boxShape, other.boxShape);
    }
    bool Overlaps(const Sphere& other) const {
        return isSphere() ? ::Overlaps(sphereShape, other) : ::Overlaps(other, boxShape);
    }
    std::optional<float> RayDistance(const Ray& ray) const;

private:
    enum class Kind { Sphere, Box };

    Kind kind;
    // Only the member that kind names is alive; reading the other is undefined behavior.
    union {
        Sphere sphereShape;
        OrientedBox boxShape;
    };
};
