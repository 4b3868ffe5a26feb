#include "platform/physics/StepShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace {

float HalfSize(const Bounds& bounds) {
    const glm::vec3 half = bounds.size() * 0.5f;
    return std::max(half.x, std::max(half.y, half.z));
}

}  // namespace

void StepShapes::Read(std::span<Collider* const> colliders, const LayerMatrix& layers) {
    const std::size_t count = colliders.size();
    spheres.resize(count);
    boxIndex.resize(count);
    triggers.resize(count);
    owners.resize(count);
    boxes.clear();
    boxBounds.clear();
    for (auto& members : layerMembers) members.clear();
    layerTriggers.fill(0);
    layerReach.fill(0.f);
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        Prefetch(colliders, slot);
        ReadOne(slot, *colliders[slot], layers);
    }
}

// Thousands of colliders and their objects lie apart in memory, and reading one is a wait for
// memory rather than work. So each collider is asked for some steps of the loop ahead, and its
// object (whose address the collider holds) half as far ahead, once the collider has arrived.
void StepShapes::Prefetch(std::span<Collider* const> colliders, std::size_t slot) {
    constexpr std::size_t ahead = 16;
    if (slot + ahead < colliders.size()) {
        const char* collider = reinterpret_cast<const char*>(colliders[slot + ahead]);
        __builtin_prefetch(collider);
        __builtin_prefetch(collider + 64);
    }
    if (slot + ahead / 2 < colliders.size()) {
        // The layer, the local values and the parent lie in the object's first two lines.
        const char* object =
            reinterpret_cast<const char*>(&colliders[slot + ahead / 2]->gameObject());
        __builtin_prefetch(object);
        __builtin_prefetch(object + 64);
    }
}

// A collider whose object is being destroyed is still read, since asking would cost every ball
// of every step one more read; whoever uses the overlaps drops it. Neither kind goes through the
// virtual call and the general shape: the crowd of balls and the board's cubes are read here
// every step.
void StepShapes::ReadOne(std::uint32_t slot, const Collider& collider, const LayerMatrix& layers) {
    const int layer = collider.layer();
    if (!layers.MeetsAny(layer)) return;
    if (collider.IsSphere()) {
        ReadBall(slot, static_cast<const SphereCollider&>(collider), layer);
        return;
    }
    const OrientedBox& box = static_cast<const BoxCollider&>(collider).WorldBox();
    const Bounds bounds = box.bounds();
    if (!bounds.IsFinite()) return;
    boxIndex[slot] = static_cast<std::int32_t>(boxes.size());
    boxes.push_back(box);
    boxBounds.push_back(bounds);
    Join(slot, collider, layer, HalfSize(bounds));
}

// The sphere goes from the transform into its slot, and its bounds are worked out axis by axis
// from there, as Sphere::bounds would give them, without a vector built in memory to wait for.
// A sphere at no finite place leaves its slot written but out of every layer.
void StepShapes::ReadBall(std::uint32_t slot, const SphereCollider& ball, int layer) {
    Sphere& sphere = spheres[slot];
    ball.WriteWorldSphere(sphere);
    const float r = sphere.radius;
    const float minX = sphere.center.x - r, minY = sphere.center.y - r, minZ = sphere.center.z - r;
    const float sizeX = (sphere.center.x + r) - minX, sizeY = (sphere.center.y + r) - minY,
                sizeZ = (sphere.center.z + r) - minZ;
    if (!(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(minZ) &&
          std::isfinite(sizeX) && std::isfinite(sizeY) && std::isfinite(sizeZ)))
        return;
    boxIndex[slot] = -1;
    Join(slot, ball, layer, std::max(sizeX * 0.5f, std::max(sizeY * 0.5f, sizeZ * 0.5f)));
}

void StepShapes::Join(std::uint32_t slot, const Collider& collider, int layer, float halfSize) {
    triggers[slot] = collider.isTrigger ? 1 : 0;
    owners[slot] = &collider.gameObject();
    layerMembers[layer].push_back(slot);
    layerTriggers[layer] += triggers[slot];
    layerReach[layer] = std::max(layerReach[layer], halfSize);
}
