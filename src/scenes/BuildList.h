#pragma once

class SceneManager;

// Puts every scene of the game into the build, in build order; the first one is where a run
// starts.
void AddScenesToBuild(SceneManager& scenes);
