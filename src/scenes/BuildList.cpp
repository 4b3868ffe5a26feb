#include "scenes/BuildList.h"

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

void AddScenesToBuild(SceneManager& scenes) {
    // The board arrives with its own scenes; until then a run starts in an empty first level.
    scenes.AddToBuild("Level 1", [](World&) {});
}
