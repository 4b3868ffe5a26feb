#pragma once

class World;

// The game's looks and sounds, registered with a world at start so that its objects can name
// them: the icons of the hub, the meshes of the board, the row colours of its cubes, the balls'
// jump (ClipNames::jump) and the sounds.
class GameArt {
public:
    // A cube's emitted ball squashes, stretches up and settles in this time.
    static constexpr float jumpClipSeconds = 0.3f;

    static void Register(World& world);
};
