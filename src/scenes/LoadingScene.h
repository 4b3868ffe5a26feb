#pragma once

class World;

// The content of the loading scene: the camera over the background gradient, the game's name and
// the progress bar that its LevelController fills while it waits.
class LoadingScene {
public:
    static void Build(World& world);
};
