#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"

class World;

// The enabled components of one kind, kept in the order they were enabled, so that the few
// cameras and canvases are found without walking every ball of the board. A component adds itself
// in OnEnable and leaves in OnDisable; several worlds (tests) share the set, hence the filter.
template <class T>
class EnabledSet {
public:
    static void Add(T* component) { Members().push_back(component); }
    static void Remove(T* component) { std::erase(Members(), component); }
    static std::vector<T*> In(const World& world) {
        std::vector<T*> found;
        for (T* member : Members())
            if (&member->world() == &world) found.push_back(member);
        return found;
    }

private:
    static std::vector<T*>& Members() {
        static std::vector<T*> members;
        return members;
    }
};
