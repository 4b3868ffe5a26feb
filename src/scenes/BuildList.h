#pragma once

#include <string>

class SceneManager;
class World;

// Puts every scene of the game into the build, in build order: the loading scene, the level
// scenes "Level 1" … "Level 10", and the sandbox: the two scenes LevelScenes counts out.
void AddScenesToBuild(SceneManager& scenes);

// Where a run starts: the level scene of the saved level.
std::string FirstSceneName(const World& world);
