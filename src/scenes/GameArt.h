#pragma once

class World;

// The game's looks, registered with a world at start so that its objects can name them: the
// icons of the hub, the meshes of the board and the row colours of its cubes.
class GameArt {
public:
    static void Register(World& world);
};
