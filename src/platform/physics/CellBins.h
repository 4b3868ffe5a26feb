#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Sorts items into grid cells (a counting sort, two passes), keeping their order within a cell.
// Lets the broad phase take one cell at a time: the cell's few members against all the balls in
// it, read one after another, in loops long enough to be predicted, instead of one short,
// unpredictable loop per ball. The storage is reused from step to step.
template <class Item>
class CellBins {
public:
    // cells[i] is the cell of the i-th item; itemAt(i) makes it, once, straight into its place.
    template <class ItemAt>
    void Fill(std::span<const int> cells, int cellCount, ItemAt&& itemAt) {
        start.assign(static_cast<std::size_t>(cellCount) + 1, 0);
        for (int cell : cells) ++start[cell + 1];
        for (int c = 0; c < cellCount; ++c) start[c + 1] += start[c];
        sorted.resize(cells.size());
        cursor.assign(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < cells.size(); ++i) sorted[cursor[cells[i]]++] = itemAt(i);
    }

    std::span<const Item> In(int cell) const {
        return {sorted.data() + start[cell], start[cell + 1] - start[cell]};
    }

private:
    std::vector<std::uint32_t> start;  // items of cell c: sorted[start[c]..start[c+1])
    std::vector<std::uint32_t> cursor;
    std::vector<Item> sorted;
};
