#include "scenes/AppIcon.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/BoardSceneValues.h"
#include "state/BoardGeometry.h"

using Values = BoardSceneValues;

namespace {

// The board texture's columns step 1/20 a row colour; its upper half is the opened look.
constexpr float columnStep = 0.05f;
constexpr float openedLook = 0.5f;
// How much of the picture's height the pyramid fills, the rest being sky around it.
constexpr float filledShare = 0.78f;

glm::vec3 PyramidCentre(int rows) {
    return 0.5f * (BoardGeometry::CubePlace(1, 0.f) + BoardGeometry::CubePlace(rows, 0.f));
}

void AddCamera(World& world, int rows) {
    GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetLocalEulerAngles(Values::cameraAngles);
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = Values::cameraFieldOfView;
    camera.backgroundTop = Values::skyTop;
    camera.backgroundBottom = Values::skyBottom;
    // The bottom row's width, a cube's diagonal included, fills the share of the square picture.
    const float width = BoardGeometry::xDistance * (rows - 1) + 1.45f * Values::cubeSize;
    const float distance =
        0.5f * width / filledShare / std::tan(glm::radians(0.5f * camera.fieldOfView));
    object.transform().localPosition =
        PyramidCentre(rows) - object.transform().forward() * distance;
}

void AddCube(World& world, int rowNumber, int column) {
    GameObject& cube = world.CreateObject("Cube");
    cube.transform().localPosition =
        BoardGeometry::CubePlace(rowNumber, column - 0.5f * (rowNumber - 1));
    cube.transform().localRotation = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    cube.transform().localScale = glm::vec3(Values::cubeSize);
    auto& mesh = cube.AddComponent<MeshRenderer>();
    mesh.material.useBoardTexture = true;
    mesh.material.textureOffset = {columnStep * (rowNumber - 1), rowNumber == 1 ? openedLook : 0.f};
}

}  // namespace

int AppIcon::RowsFor(int side) { return side <= 32 ? 2 : side <= 64 ? 3 : 4; }

void AppIcon::Build(World& world, int rows) {
    AddCamera(world, rows);
    for (int row = 1; row <= rows; ++row)
        for (int column = 0; column < row; ++column) AddCube(world, row, column);
}
