#pragma once

class SceneManager;

// Puts every scene of the game into the build, in build order: the loading scene, where every
// run starts, the sandbox, and the level scenes "Level 1" … "Level 10". The first two are the
// scenes LevelScenes counts out.
void AddScenesToBuild(SceneManager& scenes);
