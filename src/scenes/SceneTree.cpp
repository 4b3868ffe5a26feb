/*
 * Creates a child at the end of its parent's list, checking first that this is the index the
 * caller expects.
 */
#include "scenes/SceneTree.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"

GameObject& SceneTree::AddChild(World& world, GameObject& parent, int index, std::string name) {
    const int landsAt = parent.transform().childCount();
    if (landsAt != index)
        spdlog::error("\"{}\" would be child {} of \"{}\", not child {}", name, landsAt,
                      parent.Path(), index);
    // With NDEBUG defined the assert is gone: the error is logged and the child still lands at
    // landsAt.
    assert(landsAt == index && "scene children must be added in their contract order");
    return world.CreateObject(std::move(name), &parent.transform());
}
