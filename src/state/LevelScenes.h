#pragma once

#include <string>

// The level scenes of the build, "Level 1" … "Level n", and the one that shows a level: levels
// cycle through them, 1, 2, … n, 1, 2, …
class LevelScenes {
public:
    // The scenes of the build that show no level: the loading scene and the sandbox.
    static constexpr int otherSceneCount = 2;
    // The scene a run starts in once it has one: it waits, then loads the player's level.
    static constexpr const char* loadingScene = "Controller Level";

    static int Count(int sceneCountInBuild) { return sceneCountInBuild - otherSceneCount; }
    // A stored level below 1 still lands on a level scene: the cycle continues downwards. The
    // build must hold level scenes.
    static std::string NameFor(int level, int sceneCountInBuild);
};
