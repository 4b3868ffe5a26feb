#include "scenes/BoardScene.h"

#include <string>

#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "play/GameController.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/CubePrefab.h"
#include "scenes/SceneTree.h"

using Values = BoardSceneValues;

static void AddCamera(World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = Values::cameraPosition;
    cameraObject.transform().SetLocalEulerAngles(Values::cameraAngles);
    cameraObject.AddComponent<Camera>().fieldOfView = Values::cameraFieldOfView;
}

static AudioSource& AddSound(World& world, GameObject& parent, int index, std::string name,
                             const char* clip) {
    auto& source =
        SceneTree::AddChild(world, parent, index, std::move(name)).AddComponent<AudioSource>();
    source.clip = clip;
    return source;
}

static GameController& AddGameController(World& world) {
    GameObject& controllerObject = world.CreateObject("GameController");
    controllerObject.tag = "GameController";
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.ballParent =
        &SceneTree::AddChild(world, controllerObject, BoardScene::BallParent, "BallParent")
             .transform();
    controller.audioSource = &AddSound(world, controllerObject, BoardScene::EmissionSound,
                                       "EmissionSound", Values::emissionClip);
    AddSound(world, controllerObject, BoardScene::CubeCollisionSound, "CubeCollisionSound",
             Values::cubeCollisionClip);
    AddSound(world, controllerObject, BoardScene::DamageSound, "DamageSound", Values::damageClip);
    AddSound(world, controllerObject, BoardScene::MoneySpentSound, "MoneySpentSound",
             Values::moneySpentClip);
    return controller;
}

// Rows in row order: the pyramid's child r is row index r.
static PyramidController& AddPyramid(World& world, GameController& controller) {
    GameObject& pyramidObject = world.CreateObject("Pyramid");
    auto& pyramid = pyramidObject.AddComponent<PyramidController>();
    pyramid.pyramidCube = CubePrefab::Create();
    for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
        SceneTree::AddChild(world, pyramidObject, row, "Row " + std::to_string(row + 1))
            .AddComponent<RowController>();
    controller.pyramid = &pyramidObject;
    controller.pyramidController = &pyramid;
    return pyramid;
}

// One group per row, in row order, hidden until the row is built in an endless mode.
static void AddLockRoot(World& world, GameController& controller) {
    GameObject& root = world.CreateObject("Locks");
    for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
        SceneTree::AddChild(world, root, row, "Row " + std::to_string(row + 1) + " Locks")
            .SetActive(false);
    controller.locks = &root.transform();
}

void BoardScene::Build(World& world) {
    AddCamera(world);
    GameController& controller = AddGameController(world);
    AddPyramid(world, controller);
    AddLockRoot(world, controller);
}
