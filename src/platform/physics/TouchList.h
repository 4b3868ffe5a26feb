#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Collider;

// The colliders one collider overlapped in one step. A ball touches one or two cubes, so they
// are kept inline, with no heap block of their own to fetch; a cube that hundreds of balls rest
// on spills into a vector, which keeps its storage from step to step.
class TouchList {
public:
    std::size_t size() const { return count; }
    std::span<Collider* const> Items() const {
        if (spill.empty()) return {local.data(), count};
        return {spill.data(), spill.size()};
    }

    bool Contains(const Collider* collider) const {
        for (Collider* c : Items())
            if (c == collider) return true;
        return false;
    }

    void Add(Collider* collider) {
        ++count;
        if (spill.empty() && count <= local.size()) {
            local[count - 1] = collider;
            return;
        }
        if (spill.empty()) spill.assign(local.begin(), local.end());
        spill.push_back(collider);
    }

    void Clear() {
        count = 0;
        spill.clear();
    }

private:
    std::array<Collider*, 2> local{};
    std::uint32_t count = 0;
    std::vector<Collider*> spill;  // every item, once there were more than fit inline
};
