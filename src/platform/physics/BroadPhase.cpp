#include "platform/physics/BroadPhase.h"

#include <utility>

const std::vector<BroadPhase::Pair>& BroadPhase::FindOverlaps(const StepShapes& shapes,
                                                              const LayerMatrix& layers) {
    overlaps.clear();
    for (int a = 0; a < LayerMatrix::LayerCount; ++a) {
        if (shapes.Members(a).empty()) continue;
        for (int b = a; b < LayerMatrix::LayerCount; ++b) {
            if (shapes.Members(b).empty() || !layers.Meet(a, b)) continue;
            if (!shapes.HasTriggers(a) && !shapes.HasTriggers(b)) continue;
            if (a == b) {
                PairWithin(shapes, a);
            } else if (shapes.Members(a).size() <= shapes.Members(b).size()) {
                PairLayers(shapes, a, b);
            } else {
                PairLayers(shapes, b, a);
            }
        }
    }
    return overlaps;
}

// The grid goes over the smaller group and the larger one queries it: the 10 000 balls are
// sorted into the cells of a grid over 28 cubes, then each cell's cubes meet each cell's balls.
void BroadPhase::PairLayers(const StepShapes& shapes, int gridLayer, int queryLayer) {
    BuildGrid(shapes, gridLayer, shapes.Reach(queryLayer));
    SortQueries(shapes, queryLayer, shapes.HasTriggers(gridLayer));
    for (int cell = 0; cell < grid.CellCount(); ++cell) TestCell(shapes, gridLayer, cell);
    const std::vector<std::uint32_t>& gridMembers = shapes.Members(gridLayer);
    for (std::uint32_t query : otherQueries) {
        grid.Query(shapes.BoundsOf(query),
                   [&](std::uint32_t member) { TestPair(shapes, gridMembers[member], query); });
    }
}

void BroadPhase::SortQueries(const StepShapes& shapes, int queryLayer, bool gridHasTriggers) {
    ballCells.clear();
    ballSlots.clear();
    otherQueries.clear();
    for (std::uint32_t query : shapes.Members(queryLayer)) {
        if (!gridHasTriggers && !shapes.IsTrigger(query)) continue;
        if (!shapes.IsSphere(query) || !grid.FitsOneCell(shapes.SphereOf(query).radius)) {
            otherQueries.push_back(query);
            continue;
        }
        const int cell = grid.CellHolding(shapes.SphereOf(query).center);
        if (cell == SpatialGrid::NoCell) continue;
        ballCells.push_back(cell);
        ballSlots.push_back(query);
    }
    balls.Fill(ballCells, grid.CellCount(), [&](std::size_t i) {
        const std::uint32_t slot = ballSlots[i];
        return Ball{shapes.SphereOf(slot), slot, shapes.IsTrigger(slot), shapes.OwnerOf(slot)};
    });
}

void BroadPhase::TestCell(const StepShapes& shapes, int gridLayer, int cell) {
    const std::span<const Ball> inCell = balls.In(cell);
    if (inCell.empty()) return;
    const std::vector<std::uint32_t>& gridMembers = shapes.Members(gridLayer);
    for (std::uint32_t member : grid.MembersIn(cell)) {
        const std::uint32_t slot = gridMembers[member];
        if (shapes.IsSphere(slot)) {
            TestSphereAgainst(shapes, slot, inCell);
        } else {
            TestBoxAgainst(shapes, slot, inCell);
        }
    }
}

// The member is copied so that it stays in registers while the balls stream past.
void BroadPhase::TestBoxAgainst(const StepShapes& shapes, std::uint32_t box,
                                std::span<const Ball> inCell) {
    const OrientedBox shape = shapes.BoxOf(box);
    const bool trigger = shapes.IsTrigger(box);
    const GameObject* owner = shapes.OwnerOf(box);
    for (const Ball& ball : inCell) {
        if (!trigger && !ball.trigger) continue;
        if (Overlaps(ball.sphere, shape)) KeepBall(box, owner, ball);
    }
}

void BroadPhase::TestSphereAgainst(const StepShapes& shapes, std::uint32_t sphere,
                                   std::span<const Ball> inCell) {
    const Sphere shape = shapes.SphereOf(sphere);
    const bool trigger = shapes.IsTrigger(sphere);
    const GameObject* owner = shapes.OwnerOf(sphere);
    for (const Ball& ball : inCell) {
        if (!trigger && !ball.trigger) continue;
        if (Overlaps(ball.sphere, shape)) KeepBall(sphere, owner, ball);
    }
}

void BroadPhase::PairWithin(const StepShapes& shapes, int layer) {
    BuildGrid(shapes, layer, shapes.Reach(layer));
    const std::vector<std::uint32_t>& members = shapes.Members(layer);
    for (std::uint32_t query = 0; query < members.size(); ++query) {
        grid.Query(gridBounds[query], [&](std::uint32_t member) {
            if (member > query) TestPair(shapes, members[query], members[member]);
        });
    }
}

void BroadPhase::BuildGrid(const StepShapes& shapes, int layer, float reach) {
    gridBounds.clear();
    for (std::uint32_t slot : shapes.Members(layer)) gridBounds.push_back(shapes.BoundsOf(slot));
    grid.Build(gridBounds, reach);
}
