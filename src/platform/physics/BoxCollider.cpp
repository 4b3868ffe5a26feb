/*
 * Works out a box collider's world-space box and keeps it until the transform's world stamp, the
 * center or the size differs from the values it was computed with.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"

const OrientedBox& BoxCollider::WorldBox() const {
    const std::uint64_t now = gameObject().transform().worldStamp();
    if (now != boxStamp || center != boxCenter || size != boxSize) {
        box = Compute();
        boxStamp = now;
        boxCenter = center;
        boxSize = size;
    }
    return box;
}

OrientedBox BoxCollider::Compute() const {
    const Transform& t = gameObject().transform();
    const glm::quat rotation = t.rotation();
    OrientedBox box;
    box.center = center == glm::vec3(0.f) ? t.position() : t.TransformPoint(center);
    box.axes[0] = rotation * glm::vec3(1.f, 0.f, 0.f);
    box.axes[1] = rotation * glm::vec3(0.f, 1.f, 0.f);
    box.axes[2] = rotation * glm::vec3(0.f, 0.f, 1.f);
    // The absolute value keeps the extents non-negative under a mirroring scale: size 2 at scale
    // -3 gives 3.
    box.halfExtents = 0.5f * glm::abs(size * t.lossyScale());
    return box;
}
