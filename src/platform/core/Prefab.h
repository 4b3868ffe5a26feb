#pragma once

#include <functional>

class GameObject;
class World;

// A template object: a function that builds a fresh object hierarchy and wires its internal
// references (the "scene-set" fields). World::Instantiate runs it; the Awake of every component
// of the copy runs after the whole hierarchy is built.
class Prefab {
public:
    using Builder = std::function<GameObject&(World&)>;

    Prefab() = default;
    explicit Prefab(Builder builder) : builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(builder); }
    GameObject& Build(World& world) const { return builder(world); }

private:
    Builder builder;
};
