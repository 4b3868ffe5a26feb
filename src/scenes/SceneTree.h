#pragma once

#include <string>

class GameObject;
class World;

// Builds scene objects whose place among their parent's children is a contract: the game finds
// many of them by child index (a cube's hit effect is its child 2, the rows of the pyramid are
// its children in row order). Each child is added with the index it must land at, so the order
// reads in the scene code and a child added out of order is caught where it happens.
class SceneTree {
public:
    static GameObject& AddChild(World& world, GameObject& parent, int index, std::string name);
};
