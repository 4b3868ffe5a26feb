#pragma once

class World;

// The game's looks and sounds, registered with a world at start so that its objects can name
// them: the icons of the hub, the meshes of the board, the row colours of its cubes, the balls'
// jump and the sounds.
class GameArt {
public:
    // The clip a cube's emitted ball plays (CubeController): it squashes, stretches up and
    // settles in jumpClipSeconds.
    static constexpr const char* jumpClip = "Jump";
    static constexpr float jumpClipSeconds = 0.3f;

    static void Register(World& world);
};
