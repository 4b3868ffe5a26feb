/*
 * Sets up the screen a player sees while the next scene is awaited: a camera that paints the
 * background, a canvas with the texts and the progress bar, and the controller that works the bar.
 * Screen() merely describes the nodes; UiTree::Build turns them into objects, and Build then finds
 * two of them again by the names given there. The tree therefore has to exist before the tagline
 * is coloured and the controller gets its bar.
 */
#include "scenes/LoadingScene.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UiSprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"
#include "services/LevelController.h"

namespace {

using Hub = HubSceneValues;
using Anchor = UiAnchors;

// At the 1080 × 1920 reference, y up from the bottom: the name a little above the middle, the bar
// in the lower third.
constexpr float titleY = 180.f;
constexpr float titleFont = 150.f;
constexpr float barY = 620.f;
const glm::vec2 barSize{720.f, 48.f};

// Nothing here is in 3D: the camera only paints the gradient behind the canvas.
void AddCamera(World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    // Both colours come from the board's values, so a change to its sky shows here too.
    camera.backgroundTop = BoardSceneValues::skyTop;
    camera.backgroundBottom = BoardSceneValues::skyBottom;
}

UiNode Screen() {
    // Neighbours are placed from a shared constant: the tagline comes to 180 - 130 = 50, the
    // loading label to 620 - 80 = 540 from the bottom, so moving titleY or barY takes them along.
    // The fill starts at 0, an empty bar.
    return {.name = "Screen",
            .anchor = Anchor::stretch,
            .children = {{.name = "Title",
                          .position = {0.f, titleY},
                          .size = {1000.f, 200.f},
                          .text = "PYRAMID",
                          .fontSize = titleFont},
                         {.name = "Tagline",
                          .position = {0.f, titleY - 130.f},
                          .size = {900.f, 60.f},
                          .text = "ONE FINGER. ONE PYRAMID.",
                          .fontSize = Hub::smallFont},
                         {.name = "ProgressBar",
                          .anchor = Anchor::bottom,
                          .position = {0.f, barY},
                          .size = barSize,
                          .sprite = UiSprites::pill,
                          .color = Hub::sliderBackColor,
                          .children = {{.name = "Fill",
                                        .anchor = Anchor::stretch,
                                        .sprite = UiSprites::pill,
                                        .color = Hub::primaryColor,
                                        .fill = 0.f}}},
                         {.name = "Loading",
                          .anchor = Anchor::bottom,
                          .position = {0.f, barY - 80.f},
                          .size = {600.f, 60.f},
                          .text = "LOADING",
                          .fontSize = Hub::smallFont}}};
}

}  // namespace

void LoadingScene::Build(World& world) {
    AddCamera(world);
    GameObject& canvas = world.CreateObject("LoadingCanvas");
    canvas.AddComponent<Canvas>();
    GameObject& screen = UiTree::Build(world, Screen(), &canvas);
    UiTree::At(screen, "Tagline").GetComponent<Text>()->color = Hub::disabledColor;
    GameObject& controllerObject = world.CreateObject("LevelController");
    controllerObject.tag = LevelController::tag;
    // The controller gets the inner Fill, not the track around it; the path must follow the names
    // in Screen().
    controllerObject.AddComponent<LevelController>().loadObject =
        &UiTree::At(screen, "ProgressBar/Fill");
}
