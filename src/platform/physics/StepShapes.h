#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/Sphere.h"

class Collider;
class SphereCollider;
class GameObject;

// The shape of every collider as it is this step, by slot, and the slots of each layer. Read
// afresh every step, since tweens move objects between steps. Kept compact, as thousands of balls
// are written and read back every step: a sphere is 16 bytes, and only boxes store their bounds.
class StepShapes {
public:
    // Colliders on layers that meet none are left out, as are shapes at no finite place.
    void Read(std::span<Collider* const> colliders, const LayerMatrix& layers);

    const std::vector<std::uint32_t>& Members(int layer) const { return layerMembers[layer]; }
    bool HasTriggers(int layer) const { return layerTriggers[layer] > 0; }
    // The largest half-size of a member's bounds.
    float Reach(int layer) const { return layerReach[layer]; }

    bool IsTrigger(std::uint32_t slot) const { return triggers[slot] != 0; }
    bool IsSphere(std::uint32_t slot) const { return boxIndex[slot] < 0; }
    const Sphere& SphereOf(std::uint32_t slot) const { return spheres[slot]; }  // IsSphere only
    const OrientedBox& BoxOf(std::uint32_t slot) const { return boxes[boxIndex[slot]]; }
    const GameObject* OwnerOf(std::uint32_t slot) const { return owners[slot]; }
    Bounds BoundsOf(std::uint32_t slot) const {
        const std::int32_t box = boxIndex[slot];
        return box < 0 ? spheres[slot].bounds() : boxBounds[box];
    }
    // Inline: the crowd's pairs come through here by the ten thousand.
    bool Overlap(std::uint32_t a, std::uint32_t b) const {
        const std::int32_t boxA = boxIndex[a];
        const std::int32_t boxB = boxIndex[b];
        if (boxA < 0 && boxB < 0) return Overlaps(spheres[a], spheres[b]);
        if (boxA < 0) return Overlaps(spheres[a], boxes[boxB]);
        if (boxB < 0) return Overlaps(spheres[b], boxes[boxA]);
        // The separating axis test is dear enough to be worth the cheap test first.
        return boxBounds[boxA].Overlaps(boxBounds[boxB]) && Overlaps(boxes[boxA], boxes[boxB]);
    }

private:
    static void Prefetch(std::span<Collider* const> colliders, std::size_t slot);
    void ReadOne(std::uint32_t slot, const Collider& collider, const LayerMatrix& layers);
    void ReadBall(std::uint32_t slot, const SphereCollider& ball, int layer);
    // halfSize: the largest half-size of the member's bounds.
    void Join(std::uint32_t slot, const Collider& collider, int layer, float halfSize);

    std::vector<Sphere> spheres;         // by slot; meaningful for spheres only
    std::vector<std::int32_t> boxIndex;  // by slot; -1 for a sphere
    std::vector<OrientedBox> boxes;
    std::vector<Bounds> boxBounds;  // parallel to boxes
    std::vector<std::uint8_t> triggers;
    std::vector<const GameObject*> owners;
    std::array<std::vector<std::uint32_t>, LayerMatrix::LayerCount> layerMembers;
    std::array<int, LayerMatrix::LayerCount> layerTriggers{};
    std::array<float, LayerMatrix::LayerCount> layerReach{};
};
