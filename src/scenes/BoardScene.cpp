#include "scenes/BoardScene.h"

#include <string>

#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "play/GameController.h"
#include "play/LauncherFPS.h"
#include "progress/hub/LeaderboardScreens.h"
#include "scenes/AimLine.h"
#include "scenes/BallPrefab.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/CubePrefab.h"
#include "scenes/LauncherObject.h"
#include "scenes/LeaderboardBoards.h"
#include "scenes/LockObjects.h"
#include "scenes/SceneTree.h"
#include "state/BoardGeometry.h"

using Values = BoardSceneValues;

static void AddCamera(World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = Values::cameraPosition;
    cameraObject.transform().SetLocalEulerAngles(Values::cameraAngles);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = Values::cameraFieldOfView;
    camera.backgroundTop = Values::skyTop;
    camera.backgroundBottom = Values::skyBottom;
}

static VirtualCamera& AddVirtualCamera(World& world, std::string name, const glm::vec3& position,
                                       const glm::vec3& angles, int priority) {
    GameObject& pose = world.CreateObject(std::move(name));
    pose.transform().localPosition = position;
    pose.transform().SetLocalEulerAngles(angles);
    auto& camera = pose.AddComponent<VirtualCamera>();
    camera.fieldOfView = Values::cameraFieldOfView;
    camera.priority = priority;
    return camera;
}

static AudioSource& AddSound(World& world, GameObject& parent, int index, std::string name,
                             const char* clip) {
    auto& source =
        SceneTree::AddChild(world, parent, index, std::move(name)).AddComponent<AudioSource>();
    source.clip = clip;
    return source;
}

// The ball parent is a root of its own: every ball reads and writes its world place several
// times a frame, and each level of parents above it is paid for by hundreds of balls.
static GameController& AddGameController(World& world) {
    GameObject& controllerObject = world.CreateObject("GameController");
    controllerObject.tag = "GameController";
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.ballParent = &world.CreateObject("BallParent").transform();
    controller.audioSource = &AddSound(world, controllerObject, BoardScene::EmissionSound,
                                       "EmissionSound", Values::emissionClip);
    controller.cubeCollisionSound =
        &AddSound(world, controllerObject, BoardScene::CubeCollisionSound, "CubeCollisionSound",
                  Values::cubeCollisionClip);
    controller.damageSound = &AddSound(world, controllerObject, BoardScene::DamageSound,
                                       "DamageSound", Values::damageClip);
    controller.moneySpentSound = &AddSound(world, controllerObject, BoardScene::MoneySpentSound,
                                           "MoneySpentSound", Values::moneySpentClip);
    controller.levelCompletedSound =
        &AddSound(world, controllerObject, BoardScene::LevelCompletedSound, "LevelCompletedSound",
                  Values::levelCompletedClip);
    controller.hopSound =
        &AddSound(world, controllerObject, BoardScene::HopSound, "HopSound", Values::hopClip);
    return controller;
}

// Rows in row order: the pyramid's child r is row index r.
static PyramidController& AddPyramid(World& world, GameController& controller) {
    GameObject& pyramidObject = world.CreateObject("Pyramid");
    auto& pyramid = pyramidObject.AddComponent<PyramidController>();
    pyramid.pyramidCube = CubePrefab::Create();
    for (int row = 0; row < BoardGeometry::rowCount; ++row)
        SceneTree::AddChild(world, pyramidObject, row, "Row " + std::to_string(row + 1))
            .AddComponent<RowController>();
    controller.pyramid = &pyramidObject;
    controller.pyramidController = &pyramid;
    return pyramid;
}

// One group per row, in row order, hidden until the row is built in an endless mode.
static void AddLockRoot(World& world, GameController& controller) {
    GameObject& root = world.CreateObject("Locks");
    for (int row = 0; row < BoardGeometry::rowCount; ++row)
        SceneTree::AddChild(world, root, row, "Row " + std::to_string(row + 1) + " Locks")
            .SetActive(false);
    controller.locks = &root.transform();
}

static void AddLauncher(World& world, GameController& controller) {
    auto& launcher =
        LauncherObject::Build<LauncherFPS>(world, "Launcher", nullptr, Values::launcherColor,
                                           BallPrefab::Create(), controller.ballParent);
    controller.launcher = &launcher.gameObject();
    AimLine::Build(world, launcher.gameObject());
}

// Only balls and cubes have anything to say to each other; gift boxes are there to be tapped.
static void SetLayerMatrix(World& world) {
    PhysicsWorld& physics = world.physics;
    physics.SetLayersMeet(Values::ballLayer, Values::ballLayer, false);
    physics.SetLayersMeet(Values::cubeLayer, Values::cubeLayer, false);
    // A tappable lock sits on the default layer in front of its cubes: balls fly through it.
    physics.SetLayersMeet(Values::ballLayer, 0, false);
    for (int layer = 0; layer < LayerMatrix::LayerCount; ++layer)
        physics.SetLayersMeet(Values::giftBoxLayer, layer, false);
}

// The board's camera pose drives the view; a replay hands it to the replays' pose.
BoardScene::Cameras BoardScene::Build(World& world) {
    SetLayerMatrix(world);
    AddCamera(world);
    GameController& controller = AddGameController(world);
    AddPyramid(world, controller);
    AddLockRoot(world, controller);
    LockObjects::Build(world, *controller.locks);
    AddLauncher(world, controller);
    LeaderboardBoards::Build(world, controller);
    return {AddVirtualCamera(world, "NormalCamera", Values::cameraPosition, Values::cameraAngles,
                             LeaderboardScreens::shownCameraPriority),
            AddVirtualCamera(world, "LeaderboardCamera", Values::replayCameraPosition,
                             Values::replayCameraAngles, LeaderboardScreens::hiddenCameraPriority)};
}
