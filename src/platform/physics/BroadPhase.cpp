#include "platform/physics/BroadPhase.h"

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

// A ball small enough for one cell finds every member it can touch in the cell holding its
// center.
void BroadPhase::TestBall(const StepShapes& shapes, std::uint32_t ball) {
    const Sphere& sphere = shapes.SphereOf(ball);
    const int cell = grid->CellHolding(sphere.center);
    if (cell == SpatialGrid::NoCell) return;
    const bool trigger = shapes.IsTrigger(ball);
    const GameObject* owner = shapes.OwnerOf(ball);
    for (std::uint32_t member : grid->MembersIn(cell)) {
        const GridShape& shape = gridShapes[member];
        if (!shape.trigger && !trigger) continue;
        const bool touching =
            shape.isSphere ? Overlaps(sphere, shape.sphere) : Overlaps(sphere, shape.box);
        if (touching && shape.owner != owner) overlaps.push_back({shape.slot, ball});
    }
}

// The grid goes over the smaller group and the larger one queries it: each of the 10 000 balls
// looks up the one cell holding its center and meets the cube or two entered there. The balls
// are taken in slot order, so their shapes are read one after another, and so are their touch
// lists when the overlaps are recorded.
void BroadPhase::PairLayers(const StepShapes& shapes, int gridLayer, int queryLayer) {
    const std::vector<std::uint32_t>& queries = shapes.Members(queryLayer);
    BuildGrid(shapes, gridLayer, shapes.Reach(queryLayer), queries.size());
    ReadGridShapes(shapes, gridLayer);
    const bool gridHasTriggers = shapes.HasTriggers(gridLayer);
    const std::vector<std::uint32_t>& gridMembers = shapes.Members(gridLayer);
    for (std::uint32_t query : queries) {
        if (!gridHasTriggers && !shapes.IsTrigger(query)) continue;
        if (shapes.IsSphere(query) && grid->FitsOneCell(shapes.SphereOf(query).radius)) {
            TestBall(shapes, query);
            continue;
        }
        grid->Query(shapes.BoundsOf(query),
                   [&](std::uint32_t member) { TestPair(shapes, gridMembers[member], query); });
    }
}

// Written in place, field by field: a shape put together on the stack and then copied whole is
// read back in wide loads that wait for its narrow stores to land, every member every step.
void BroadPhase::ReadGridShapes(const StepShapes& shapes, int gridLayer) {
    const std::vector<std::uint32_t>& members = shapes.Members(gridLayer);
    gridShapes.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::uint32_t slot = members[i];
        GridShape& shape = gridShapes[i];
        shape.slot = slot;
        shape.isSphere = shapes.IsSphere(slot);
        if (shape.isSphere) {
            shape.sphere = shapes.SphereOf(slot);
        } else {
            shape.box = shapes.BoxOf(slot);
        }
        shape.trigger = shapes.IsTrigger(slot);
        shape.owner = shapes.OwnerOf(slot);
    }
}

void BroadPhase::PairWithin(const StepShapes& shapes, int layer) {
    const std::vector<std::uint32_t>& members = shapes.Members(layer);
    BuildGrid(shapes, layer, shapes.Reach(layer), members.size());
    for (std::uint32_t query = 0; query < members.size(); ++query) {
        grid->Query(gridBounds[query], [&](std::uint32_t member) {
            if (member > query) TestPair(shapes, members[query], members[member]);
        });
    }
}

void BroadPhase::BuildGrid(const StepShapes& shapes, int layer, float reach, std::size_t queries) {
    gridBounds.clear();
    for (std::uint32_t slot : shapes.Members(layer)) gridBounds.push_back(shapes.BoundsOf(slot));
    grid = &grids[layer];
    grid->Build(gridBounds, reach, queries);
}
