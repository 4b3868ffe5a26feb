#include "platform/physics/StepShapes.h"

#include <algorithm>

#include "platform/physics/Collider.h"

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
    for (std::uint32_t slot = 0; slot < count; ++slot) ReadOne(slot, *colliders[slot], layers);
}

// A collider whose object is being destroyed is still read, since asking would cost every ball
// of every step one more read; whoever uses the overlaps drops it.
void StepShapes::ReadOne(std::uint32_t slot, const Collider& collider, const LayerMatrix& layers) {
    const int layer = collider.layer();
    if (!layers.MeetsAny(layer)) return;
    const ColliderShape shape = collider.WorldShape();
    const Bounds bounds = shape.bounds();
    if (!bounds.IsFinite()) return;
    if (shape.isSphere()) {
        spheres[slot] = shape.sphere();
        boxIndex[slot] = -1;
    } else {
        boxIndex[slot] = static_cast<std::int32_t>(boxes.size());
        boxes.push_back(shape.box());
        boxBounds.push_back(bounds);
    }
    triggers[slot] = collider.isTrigger ? 1 : 0;
    owners[slot] = &collider.gameObject();
    layerMembers[layer].push_back(slot);
    layerTriggers[layer] += triggers[slot];
    const glm::vec3 half = bounds.size() * 0.5f;
    layerReach[layer] = std::max(layerReach[layer], std::max(half.x, std::max(half.y, half.z)));
}
