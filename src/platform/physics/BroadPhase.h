#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/physics/CellBins.h"
#include "platform/physics/LayerMatrix.h"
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
    // A ball as the cell loops want it: everything they read, side by side.
    struct Ball {
        Sphere sphere;
        std::uint32_t slot;
        bool trigger;
        const GameObject* owner;
    };

    void PairLayers(const StepShapes& shapes, int gridLayer, int queryLayer);
    void SortQueries(const StepShapes& shapes, int queryLayer, bool gridHasTriggers);
    void TestCell(const StepShapes& shapes, int gridLayer, int cell);
    void TestBoxAgainst(const StepShapes& shapes, std::uint32_t box, std::span<const Ball> balls);
    void TestSphereAgainst(const StepShapes& shapes, std::uint32_t sphere,
                           std::span<const Ball> balls);
    void PairWithin(const StepShapes& shapes, int layer);
    void BuildGrid(const StepShapes& shapes, int layer, float reach);
    void TestPair(const StepShapes& shapes, std::uint32_t a, std::uint32_t b) {
        if (!shapes.IsTrigger(a) && !shapes.IsTrigger(b)) return;
        if (shapes.Overlap(a, b)) Keep(shapes, a, b);
    }
    // Two colliders of one object are one thing to the game: they never meet each other.
    void Keep(const StepShapes& shapes, std::uint32_t a, std::uint32_t b) {
        if (shapes.OwnerOf(a) != shapes.OwnerOf(b)) overlaps.push_back({a, b});
    }

    void KeepBall(std::uint32_t member, const GameObject* owner, const Ball& ball) {
        if (ball.owner != owner) overlaps.push_back({member, ball.slot});
    }

    SpatialGrid grid;
    std::vector<Bounds> gridBounds;  // of the grid's members, in their layer's order
    // Spheres small enough for one cell, by the cell holding their center; the rest (boxes,
    // large spheres) search the grid one by one.
    CellBins<Ball> balls;
    std::vector<int> ballCells;
    std::vector<std::uint32_t> ballSlots;  // parallel to ballCells
    std::vector<std::uint32_t> otherQueries;
    std::vector<Pair> overlaps;
};
