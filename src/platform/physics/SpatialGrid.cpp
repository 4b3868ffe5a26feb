#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cstring>

// Cells a third as wide as an average inflated member: a ball's cell then holds the cube or two it
// may really touch, not the four to six of a coarser grid. The cap keeps a group spread thin over
// a large volume from getting millions of empty cells; it gets coarser ones instead. A grid over
// still members is kept from step to step, so its cells are counted once a turn, not a frame.
static constexpr float cellScale = 0.35f;
static constexpr float cellsPerMember = 32.f;
static constexpr float minimumCells = 64.f;
// Ten thousand balls over 28 cubes: a cell per few balls keeps each ball's cell down to the cube
// or two it may really touch, and the cells cost little next to the balls.
static constexpr float cellsPerQuery = 0.25f;

void SpatialGrid::Build(std::span<const Bounds> members, float reach, std::size_t queries) {
    if (stamps.size() < members.size()) stamps.resize(members.size(), stamp);
    if (members.empty()) {
        dims = glm::ivec3(0);
        builtFrom.clear();
        return;
    }
    const float cap = std::max({minimumCells, cellsPerMember * static_cast<float>(members.size()),
                                cellsPerQuery * static_cast<float>(queries)});
    if (SameAsLastBuild(members, reach, cap)) return;
    ChooseCells(members, reach, cap);
    FillCells(members);
    builtFrom.assign(members.begin(), members.end());
    builtReach = reach;
    builtCap = cap;
}

// Compared as bytes: a bound that became NaN, or any other change, builds anew.
bool SpatialGrid::SameAsLastBuild(std::span<const Bounds> members, float reach, float cap) const {
    return !builtFrom.empty() && builtFrom.size() == members.size() && builtReach == reach &&
           builtCap == cap &&
           std::memcmp(builtFrom.data(), members.data(), members.size_bytes()) == 0;
}

void SpatialGrid::ChooseCells(std::span<const Bounds> members, float requestedReach, float cap) {
    float sizeSum = 0.f;
    for (const Bounds& m : members) {
        const glm::vec3 size = m.size();
        sizeSum += std::max(size.x, std::max(size.y, size.z));
    }
    const float averageSize = sizeSum / static_cast<float>(members.size());
    reach = std::clamp(requestedReach, 0.f, averageSize);
    extent = Inflated(members[0]);
    for (const Bounds& m : members) extent.Encapsulate(Inflated(m));

    const glm::vec3 span = extent.size();
    const float largestSpan = std::max(span.x, std::max(span.y, span.z));
    // The floor gives a group of points (or a lone member) cells of some size.
    float cellSize = std::max((averageSize + 2.f * reach) * cellScale, largestSpan / cap);
    if (cellSize <= 0.f) cellSize = 1.f;
    glm::vec3 count = glm::max(glm::ceil(span / cellSize), glm::vec3(1.f));
    while (count.x * count.y * count.z > cap) {
        cellSize *= 1.25f;
        count = glm::max(glm::ceil(span / cellSize), glm::vec3(1.f));
    }
    dims = glm::ivec3(count);
    cellsPerUnit = glm::vec3(1.f / cellSize);
}

void SpatialGrid::FillCells(std::span<const Bounds> members) {
    const std::size_t cellCount = static_cast<std::size_t>(dims.x) * dims.y * dims.z;
    cellStart.assign(cellCount + 1, 0);
    for (const Bounds& m : members) {
        const CellRange range = RangeOf(Inflated(m));
        for (int z = range.first.z; z <= range.last.z; ++z)
            for (int y = range.first.y; y <= range.last.y; ++y)
                for (int x = range.first.x; x <= range.last.x; ++x)
                    ++cellStart[CellIndex({x, y, z}) + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c) cellStart[c + 1] += cellStart[c];
    items.resize(cellStart[cellCount]);
    cursor.assign(cellStart.begin(), cellStart.end() - 1);
    for (std::uint32_t m = 0; m < members.size(); ++m) {
        const CellRange range = RangeOf(Inflated(members[m]));
        for (int z = range.first.z; z <= range.last.z; ++z)
            for (int y = range.first.y; y <= range.last.y; ++y)
                for (int x = range.first.x; x <= range.last.x; ++x)
                    items[cursor[CellIndex({x, y, z})]++] = m;
    }
}

Bounds SpatialGrid::Inflated(const Bounds& b) const {
    return {b.min - glm::vec3(reach), b.max + glm::vec3(reach)};
}

std::uint32_t SpatialGrid::NextStamp() {
    if (++stamp == 0) {
        // After four billion queries the counter wraps; old stamps must not read as current.
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
    return stamp;
}
