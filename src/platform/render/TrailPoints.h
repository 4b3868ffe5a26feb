#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>

// The recorded path of a trail, oldest first: a ring that holds a short trail (a few tenths of a
// second at a display's frame rate) in place and grows on the heap only for a longer one, and
// then keeps its room. A ball's trail is made and dropped with the ball, thousands a volley: a
// deque allocated twice for each.
class TrailPoints {
public:
    struct Point {
        glm::vec3 position;
        float time;  // game time it was passed
    };

    TrailPoints() = default;
    TrailPoints(const TrailPoints&) = delete;
    TrailPoints& operator=(const TrailPoints&) = delete;

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const Point& front() const { return At(0); }
    const Point& back() const { return At(count - 1); }
    const Point& operator[](std::size_t i) const { return At(i); }

    void push_back(const Point& point);
    void pop_front() {
        first = (first + 1) & (capacity - 1);
        --count;
    }
    void clear() { first = count = 0; }

    class Iterator {
    public:
        Iterator(const TrailPoints& points, std::size_t index) : points(&points), index(index) {}
        const Point& operator*() const { return (*points)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index != other.index; }

    private:
        const TrailPoints* points;
        std::size_t index;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, count}; }

private:
    static constexpr std::size_t inlineCapacity = 16;  // a power of two, like every capacity

    const Point& At(std::size_t i) const { return data()[(first + i) & (capacity - 1)]; }
    Point* data() { return heap ? heap.get() : held.data(); }
    const Point* data() const { return heap ? heap.get() : held.data(); }

    std::array<Point, inlineCapacity> held;
    std::unique_ptr<Point[]> heap;
    std::size_t capacity = inlineCapacity;
    std::size_t first = 0;
    std::size_t count = 0;
};
