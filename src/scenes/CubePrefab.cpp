#include "scenes/CubePrefab.h"

#include <string>
#include <utility>

#include "board/BrokenCubeController.h"
#include "board/CubeController.h"
#include "leaderboard/LeaderboardCubeController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "play/CoinBurstController.h"
#include "scenes/BallPrefab.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/GameMeshes.h"
#include "scenes/SceneTree.h"

using Values = BoardSceneValues;

// Seen from the front, a cube turned 45° shows its −z face on the left and its +x face on the
// right. A label faces into its face, which is how world text reads from outside.
static const glm::vec3 leftFace{0.f, 0.f, -Values::labelDistance};
static const glm::vec3 rightFace{Values::labelDistance, 0.f, 0.f};
static const glm::vec3 rightFaceTurn{0.f, -90.f, 0.f};

static GameObject& AddLabel(World& world, GameObject& parent, int index, std::string name,
                            const glm::vec3& place, const glm::vec3& angles, float size) {
    GameObject& label = SceneTree::AddChild(world, parent, index, std::move(name));
    label.transform().localPosition = place;
    label.transform().SetLocalEulerAngles(angles);
    auto& text = label.AddComponent<TextMesh>();
    text.characterSize = size;
    text.maxWidth = Values::labelMaxWidth;
    text.narrowest = Values::labelNarrowest;
    label.SetActive(false);
    return label;
}

static void AddHitEffect(World& world, GameObject& cube) {
    auto& flash = SceneTree::AddChild(world, cube, CubeController::HitEffect, "HitEffect")
                      .AddComponent<ParticleEffect>();
    flash.color = Values::hitFlashColor;
    flash.count = Values::hitFlashCount;
}

// In the cube's own units: its footprint, from its bottom face up to cubeTriggerTop above its
// centre, grown by margin on every side.
static BoxCollider& AddTrigger(GameObject& object, float margin) {
    const float bottom = -0.5f - margin;
    const float top = Values::cubeTriggerTop / Values::cubeSize + margin;
    auto& trigger = object.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0.f, 0.5f * (top + bottom), 0.f};
    trigger.size = {1.f + 2.f * margin, top - bottom, 1.f + 2.f * margin};
    return trigger;
}

// Tagged "Giftbox" for the launcher's taps, with a tap target that encloses the cube's own
// trigger, so a ray finds the gift box before the cube.
static GameObject& AddGiftBox(World& world, GameObject& cube) {
    GameObject& giftBox = SceneTree::AddChild(world, cube, CubeController::GiftBox, "GiftBox");
    giftBox.tag = "Giftbox";
    giftBox.SetLayer(Values::giftBoxLayer);
    AddTrigger(giftBox, Values::giftBoxTargetMargin);
    auto& model = giftBox.AddComponent<MeshRenderer>();
    model.mesh = GameMeshes::giftBox;
    model.material.color = Values::giftBoxColor;
    giftBox.SetActive(false);
    return giftBox;
}

// The multiplier of an opened gift box ("X2"), on both faces where the power labels sit: white on
// a badge in the gift box's colour, so it reads as the gift's on the light opened cube.
static GameObject& AddGiftLabel(World& world, GameObject& cube, int index, std::string name,
                                const glm::vec3& place, const glm::vec3& angles) {
    GameObject& label =
        AddLabel(world, cube, index, std::move(name), place, angles, Values::giftLabelSize);
    auto& badge = label.AddComponent<MeshRenderer>();
    badge.mesh = GameMeshes::badge;
    badge.material.color = Values::giftBoxColor;
    return label;
}

// Eight quarter-size cubes filling the cube, each wearing the cube's look when it breaks.
static GameObject& AddBrokenCube(World& world, GameObject& cube) {
    GameObject& broken = SceneTree::AddChild(world, cube, CubeController::BrokenCube, "BrokenCube");
    broken.AddComponent<BrokenCubeController>();
    for (int corner = 0; corner < 8; ++corner) {
        GameObject& piece =
            SceneTree::AddChild(world, broken, corner, "Piece " + std::to_string(corner));
        piece.transform().localPosition = {(corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f,
                                           ((corner >> 2) & 1) - 0.5f};
        piece.transform().localPosition *= 0.5f;
        piece.transform().localScale = glm::vec3(0.5f);
        piece.AddComponent<MeshRenderer>().material.useBoardTexture = true;
    }
    broken.SetActive(false);
    return broken;
}

static TrailRenderer& AddTrail(World& world, GameObject& cube) {
    auto& trail = SceneTree::AddChild(world, cube, CubeController::Trail, "Trail")
                      .AddComponent<TrailRenderer>();
    trail.time = Values::cubeTrailTime;
    trail.maxLength = Values::cubeTrailLength;
    trail.width = Values::cubeTrailWidth;
    trail.SetEnabled(false);
    return trail;
}

template <class Controller>
static GameObject& BuildCube(World& world, Prefab ball) {
    GameObject& cube = world.CreateObject("Cube");
    cube.tag = "Cube";
    cube.SetLayer(Values::cubeLayer);
    cube.transform().localScale = glm::vec3(Values::cubeSize);
    cube.AddComponent<MeshRenderer>().material.useBoardTexture = true;
    AddTrigger(cube, 0.f);
    auto& controller = cube.AddComponent<Controller>();
    controller.ball = std::move(ball);
    controller.giftboxEffect = CubePrefab::CreateGiftboxEffect();
    controller.leftText = &AddLabel(world, cube, CubeController::LeftText, "LeftText", leftFace, {},
                                    Values::labelSize);
    controller.rightText = &AddLabel(world, cube, CubeController::RightText, "RightText", rightFace,
                                     rightFaceTurn, Values::labelSize);
    AddHitEffect(world, cube);
    controller.giftBox = &AddGiftBox(world, cube);
    controller.brokenCube = &AddBrokenCube(world, cube);
    controller.trail = &AddTrail(world, cube);
    controller.leftGiftboxText = &AddGiftLabel(world, cube, CubeController::LeftGiftboxText,
                                               "LeftGiftboxText", leftFace, {});
    controller.rightGiftboxText = &AddGiftLabel(world, cube, CubeController::RightGiftboxText,
                                                "RightGiftboxText", rightFace, rightFaceTurn);
    return cube;
}

static GameObject& BuildGiftboxEffect(World& world) {
    GameObject& effect = world.CreateObject("GiftboxEffect");
    auto& sparks = effect.AddComponent<ParticleEffect>();
    sparks.color = Values::giftSparkColor;
    sparks.count = Values::giftSparkCount;
    sparks.playOnAwake = true;
    effect.AddComponent<CoinBurstController>();  // a spent burst removes itself
    return effect;
}

Prefab CubePrefab::Create() {
    return Prefab([](World& world) -> GameObject& {
        return BuildCube<CubeController>(world, BallPrefab::Create());
    });
}

Prefab CubePrefab::CreateLeaderboard() {
    return Prefab([](World& world) -> GameObject& {
        return BuildCube<LeaderboardCubeController>(world, BallPrefab::CreateLeaderboard());
    });
}

Prefab CubePrefab::CreateGiftboxEffect() { return Prefab(BuildGiftboxEffect); }
