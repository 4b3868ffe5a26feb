#include "scenes/AimLine.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "play/DrawTrajectory.h"
#include "play/LauncherFPS.h"
#include "scenes/BoardSceneValues.h"
#include "state/BoardGeometry.h"

using Values = BoardSceneValues;

namespace {

// What ends the line: a small target on a layer of its own, which meets nothing and lies behind
// the apex's gift box, so it never takes a tap or a contact.
void AddTarget(World& world) {
    GameObject& target = world.CreateObject("AimTarget");
    target.SetLayer(Values::aimTargetLayer);
    target.transform().localPosition = BoardGeometry::firstCubePosition;
    target.AddComponent<SphereCollider>().radius = Values::aimTargetRadius;
}

// The throw that reaches the target in aimFlightTime under gravity: its speed and the turn that
// takes the shot point's up direction onto it (about x: the throw stays in the board's middle).
glm::vec3 Throw(const glm::vec3& from, float gravity) {
    const float t = Values::aimFlightTime;
    glm::vec3 velocity = (BoardGeometry::firstCubePosition - from) / t;
    velocity.y -= 0.5f * gravity * t;
    return velocity;
}

}  // namespace

void AimLine::Build(World& world, GameObject& launcher) {
    for (int layer = 0; layer < LayerMatrix::LayerCount; ++layer)
        world.physics.SetLayersMeet(Values::aimTargetLayer, layer, false);
    AddTarget(world);

    GameObject& line = world.CreateObject("AimLine", &launcher.transform());
    GameObject& shotPoint = world.CreateObject("ShotPoint", &line.transform());
    const Transform* mouth = launcher.GetComponent<LauncherFPS>()->launchPoint;
    shotPoint.transform().SetPosition(mouth->position());
    const glm::vec3 velocity = Throw(mouth->position(), world.physics.gravity.y);
    shotPoint.transform().SetRotation(
        glm::angleAxis(std::atan2(velocity.z, velocity.y), glm::vec3(1.f, 0.f, 0.f)));

    auto& renderer = line.AddComponent<LineRenderer>();
    renderer.startWidth = Values::aimLineStartWidth;
    renderer.endWidth = Values::aimLineEndWidth;
    renderer.startColor = Values::aimLineColor;
    renderer.endColor = Color(glm::vec3(Values::aimLineColor), 0.f);  // fades out toward the apex
    auto& trajectory = line.AddComponent<DrawTrajectory>();
    trajectory.ShotPoint = &shotPoint.transform();
    trajectory.power = glm::length(velocity);
    trajectory.CollidableLayers = 1 << Values::aimTargetLayer;
}
