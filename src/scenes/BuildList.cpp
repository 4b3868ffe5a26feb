#include "scenes/BuildList.h"

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"

namespace {

// Every scene starts with these; the copies after the first destroy themselves, so the tuning
// values and the saved state are set up once per run, before anything reads them.
void AddSingleInstances(World& world) {
    world.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
    world.CreateObject("ButtonHandler").AddComponent<ButtonHandler>();
}

}  // namespace

void AddScenesToBuild(SceneManager& scenes) {
    // The board arrives with its own scenes; until then a run starts in a first level that holds
    // only the tuning values and the hub.
    scenes.AddToBuild("Level 1", [](World& world) { AddSingleInstances(world); });
}
