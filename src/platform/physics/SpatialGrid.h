#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/physics/Bounds.h"

// A uniform grid over one group of bounds, rebuilt every step, that lets another group find its
// neighbours without testing every pair. Members are named by their index in the bounds the grid
// was built from. Each member is entered in every cell within `reach` of its bounds, so an area
// no larger than that reach on any side finds all its neighbours in the one cell holding its
// center. Larger areas search every cell they cover. Rebuilding reuses the grid's storage, so a
// steady scene allocates nothing, and a build over the very bounds, reach and cell budget of the
// last one keeps the grid as it is: the board's cubes stand still for whole turns.
class SpatialGrid {
public:
    static constexpr int NoCell = -1;

    // reach: the largest half-size of the areas that will query, as far as it is typical; it is
    // capped at the members' average size so that one huge query cannot swell every cell.
    // queries: about how many areas will query; many queries over few members earn finer cells.
    void Build(std::span<const Bounds> members, float reach, std::size_t queries = 0);

    int CellCount() const { return dims.x * dims.y * dims.z; }
    std::span<const std::uint32_t> MembersIn(int cell) const {
        return {items.data() + cellStart[cell], cellStart[cell + 1] - cellStart[cell]};
    }
    // Whether the cell holding the area's center has all of the area's neighbours.
    bool FitsOneCell(const Bounds& area) const {
        const glm::vec3 half = area.size() * 0.5f;
        return FitsOneCell(std::max(half.x, std::max(half.y, half.z)));
    }
    bool FitsOneCell(float halfSize) const { return halfSize <= reach; }
    // NoCell outside the grid, where no member is near.
    int CellHolding(const glm::vec3& point) const {
        if (dims.x == 0 || !extent.Contains(point)) return NoCell;
        return CellIndex(CellOf(point));
    }

    // Calls visit(member) once for each member whose cells the area reaches. Members are only
    // candidates: their bounds may still miss the area.
    template <class Visit>
    void Query(const Bounds& area, Visit&& visit);

private:
    struct CellRange {
        glm::ivec3 first;
        glm::ivec3 last;
    };

    void ChooseCells(std::span<const Bounds> members, float requestedReach, float cap);
    void FillCells(std::span<const Bounds> members);
    Bounds Inflated(const Bounds& b) const;
    // Clamped while still floats, so a point far outside cannot overflow an int; once clamped to
    // be non-negative, truncation is the floor (without a slow call to floorf).
    glm::ivec3 CellOf(const glm::vec3& point) const {
        const glm::vec3 top = glm::vec3(dims - 1);
        return glm::ivec3(glm::clamp((point - extent.min) * cellsPerUnit, glm::vec3(0.f), top));
    }
    CellRange RangeOf(const Bounds& area) const { return {CellOf(area.min), CellOf(area.max)}; }
    int CellIndex(const glm::ivec3& cell) const {
        return (cell.z * dims.y + cell.y) * dims.x + cell.x;
    }
    std::uint32_t NextStamp();
    bool SameAsLastBuild(std::span<const Bounds> members, float reach, float cap) const;

    // What the grid was last built from.
    std::vector<Bounds> builtFrom;
    float builtReach = -1.f;
    float builtCap = -1.f;

    Bounds extent;  // of the inflated members
    float reach = 0.f;
    glm::vec3 cellsPerUnit{1.f};
    glm::ivec3 dims{0};
    std::vector<std::uint32_t> cellStart;  // members of cell c: items[cellStart[c]..cellStart[c+1])
    std::vector<std::uint32_t> items;
    std::vector<std::uint32_t> cursor;
    // A member spanning several cells is met once per large query: its stamp says it was seen.
    std::vector<std::uint32_t> stamps;
    std::uint32_t stamp = 0;
};

template <class Visit>
void SpatialGrid::Query(const Bounds& area, Visit&& visit) {
    if (FitsOneCell(area)) {
        const int cell = CellHolding(area.center());
        if (cell == NoCell) return;
        for (std::uint32_t member : MembersIn(cell)) visit(member);
        return;
    }
    if (dims.x == 0 || !area.Overlaps(extent)) return;
    const std::uint32_t current = NextStamp();
    const CellRange range = RangeOf(area);
    for (int z = range.first.z; z <= range.last.z; ++z) {
        for (int y = range.first.y; y <= range.last.y; ++y) {
            for (int x = range.first.x; x <= range.last.x; ++x) {
                for (std::uint32_t member : MembersIn(CellIndex({x, y, z}))) {
                    if (stamps[member] == current) continue;
                    stamps[member] = current;
                    visit(member);
                }
            }
        }
    }
}
