/*
 * Fills in a launcher object for LauncherObject::Build, which calls AddBody, adds the launcher
 * component and then calls AddParts, as the parts are stored in that component. The places of the
 * parts are local to the launcher, so they move with it.
 */
#include "scenes/LauncherObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "play/LauncherFPS.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/GameMeshes.h"
#include "scenes/SceneTree.h"

using Values = BoardSceneValues;

static Transform& AddPart(World& world, GameObject& launcher, int index, std::string name,
                          const glm::vec3& place) {
    // The child index comes from LauncherFPS's constants, so the parts keep the slots that class
    // names.
    Transform& part = SceneTree::AddChild(world, launcher, index, std::move(name)).transform();
    part.localPosition = place;
    return part;
}

void LauncherObject::AddBody(GameObject& object, const Color& color) {
    object.transform().localPosition = Values::launcherPosition;
    auto& body = object.AddComponent<MeshRenderer>();
    body.mesh = GameMeshes::launcher;
    body.material.color = color;
}

void LauncherObject::AddParts(World& world, GameObject& object, LauncherFPS& launcher, Prefab ball,
                              Transform* ballParent) {
    Transform& piston =
        AddPart(world, object, LauncherFPS::MovablePart, "Piston", Values::pistonRest);
    piston.localScale = Values::pistonSize;
    // No mesh is set, so the renderer keeps its default one, stretched by the scale above.
    piston.gameObject().AddComponent<MeshRenderer>().material.color = Values::pistonColor;
    launcher.launchPoint =
        &AddPart(world, object, LauncherFPS::LaunchPoint, "LaunchPoint", Values::launchPointPlace);
    launcher.spawnPoint =
        &AddPart(world, object, LauncherFPS::SpawnPoint, "SpawnPoint", Values::spawnPointPlace);
    launcher.objToLaunch = std::move(ball);
    // The parent may be shared: the replay boards all pass the same one.
    launcher.launchObjParent = ballParent;
    auto& launch = object.AddComponent<AudioSource>();
    launch.clip = Values::launchClip;
    launcher.launchSound = &launch;
}
