/*
 * Appends to the ring, doubling its room when full.
 */
#include "platform/render/TrailPoints.h"

void TrailPoints::push_back(const Point& point) {
    if (count == capacity) {
        auto grown = std::make_unique<Point[]>(capacity * 2);
        // At reads through the old storage and capacity, so this copy must come before both
        // change.
        for (std::size_t i = 0; i < count; ++i) grown[i] = At(i);
        heap = std::move(grown);
        capacity *= 2;
        first = 0;
    }
    data()[(first + count) & (capacity - 1)] = point;
    ++count;
}
