#pragma once

#include <string>

class SceneManager;
class World;

// Puts every scene of the game into the build, in build order: the loading scene, the level
// scenes "Level 1" … "Level 10", and the sandbox. The level scenes are counted as the build less
// its two other scenes.
void AddScenesToBuild(SceneManager& scenes);

// The level scene that shows a level: levels cycle through the level scenes 1, 2, … n, 1, 2, …
std::string LevelSceneName(int level, int sceneCountInBuild);

// Where a run starts: the level scene of the saved level, until the loading scene does it.
std::string FirstSceneName(const World& world);
