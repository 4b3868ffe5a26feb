#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

// The enabled components of the few kinds that are looked up every frame (cameras, canvases),
// kept by kind in the order they were enabled, so that finding them does not walk every ball of
// the board. A component adds itself in OnEnable and leaves in OnDisable. Each world keeps its
// own, so two worlds (tests) never see each other's cameras.
class EnabledComponents {
public:
    template <class T>
    void Add(T* component) {
        members[typeid(T)].push_back(component);
    }
    template <class T>
    void Remove(T* component) {
        std::erase(members[typeid(T)], static_cast<Component*>(component));
    }
    // Oldest first.
    template <class T>
    std::vector<T*> Of() const {
        std::vector<T*> found;
        if (const auto kind = members.find(typeid(T)); kind != members.end())
            for (Component* member : kind->second) found.push_back(static_cast<T*>(member));
        return found;
    }

private:
    std::unordered_map<std::type_index, std::vector<Component*>> members;
};
