#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/SpatialGrid.h"
#include "platform/physics/Sphere.h"
#include "platform/physics/StepShapes.h"

// Finds the pairs of colliders that overlap this step, by slot. Only pairs of layers that meet
// are visited, never enumerated only to be refused, and a pair needs one trigger: a crowd of balls
// on a layer that does not meet itself costs nothing among its own.
class BroadPhase {
public:
    struct Pair {
        std::uint32_t a;
        std::uint32_t b;
    };

    // The list is reused from step to step.
    const std::vector<Pair>& FindOverlaps(const StepShapes& shapes, const LayerMatrix& layers);

private:
    // A member of the grid as the queries want it: everything they read, side by side, indexed
    // by the member's place in the grid.
    struct GridShape {
        OrientedBox box;  // meaningful for boxes only
        Sphere sphere;    // meaningful for spheres only
        std::uint32_t slot;
        bool isSphere;
        bool trigger;
        const GameObject* owner;
    };

    void PairLayers(const StepShapes& shapes, int gridLayer, int queryLayer);
    void ReadGridShapes(const StepShapes& shapes, int gridLayer);
    // Inline in the loop over the crowd: a call per ball saves and restores half the registers.
    [[gnu::always_inline]] inline void TestBall(const StepShapes& shapes, std::uint32_t ball);
    void PairWithin(const StepShapes& shapes, int layer);
    void BuildGrid(const StepShapes& shapes, int layer, float reach, std::size_t queries);
    void TestPair(const StepShapes& shapes, std::uint32_t a, std::uint32_t b) {
        if (!shapes.IsTrigger(a) && !shapes.IsTrigger(b)) return;
        if (shapes.Overlap(a, b)) Keep(shapes, a, b);
    }
    // Two colliders of one object are one thing to the game: they never meet each other.
    void Keep(const StepShapes& shapes, std::uint32_t a, std::uint32_t b) {
        if (shapes.OwnerOf(a) != shapes.OwnerOf(b)) overlaps.push_back({a, b});
    }

    // One grid per layer it is built over, so a layer that stood still keeps its grid whatever
    // other layers were paired since; `grid` is the one in use.
    std::array<SpatialGrid, LayerMatrix::LayerCount> grids;
    SpatialGrid* grid = nullptr;
    std::vector<Bounds> gridBounds;     // of the grid's members, in their layer's order
    std::vector<GridShape> gridShapes;  // parallel to gridBounds
    std::vector<Pair> overlaps;
};
