/*
 * Drives the pointer state with injected events and checks what a game would read in each frame.
 * Injected events take effect when World::Step runs the input phase, which the fixture ties to
 * Input::BeginFrame, so the tests inject first, step, then look. The later tests cover the
 * conversion between world points, screen points and rays, and the lookup of a world's input.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

constexpr double frame = 1.0 / 60.0;

class InputPointer : public testing::Test {
protected:
    InputPointer() {
        world.inputPhase = [this] { input.BeginFrame(); };
    }

    World world;
    // Declared after the world because it is constructed from it; members are built in order of
    // declaration.
    Input input{world, ScreenMetrics::Full({540.f, 960.f})};
};

TEST_F(InputPointer, ATapThatArrivesAtOnceIsStillHeldForAFrame) {
    input.InjectPointer(true, {10.f, 20.f});
    // Both events come before the first step, yet the release is reported only by the second:
    // frame one shows the press, frame two the release, frame three neither.
    input.InjectPointer(false, {10.f, 20.f});
    world.Step(frame);
    EXPECT_TRUE(input.pointer().pressedThisFrame);
    EXPECT_TRUE(input.pointer().isDown);
    EXPECT_FALSE(input.pointer().releasedThisFrame);
    world.Step(frame);
    EXPECT_FALSE(input.pointer().pressedThisFrame);
    EXPECT_TRUE(input.pointer().releasedThisFrame);
    EXPECT_FALSE(input.pointer().isDown);
    world.Step(frame);
    EXPECT_FALSE(input.pointer().releasedThisFrame);
}

TEST_F(InputPointer, ASecondPressWhileHeldIsIgnored) {
    // A second finger, or a stray event: the one pointer stays where the first press put it.
    input.InjectPointer(true, {10.f, 20.f});
    world.Step(frame);
    input.InjectPointer(true, {300.f, 400.f});
    world.Step(frame);
    EXPECT_FALSE(input.pointer().pressedThisFrame);
    EXPECT_TRUE(input.pointer().isDown);
}

TEST_F(InputPointer, MovesFollowTheHeldPointer) {
    input.InjectPointer(true, {10.f, 20.f});
    // Unlike a release, a move is applied in the same frame as the press before it.
    input.InjectPointerMove({30.f, 40.f});
    world.Step(frame);
    EXPECT_EQ(input.pointer().position, glm::vec2(30.f, 40.f));
    EXPECT_TRUE(input.pointer().pressedThisFrame);
}

TEST_F(InputPointer, WorldRaysNeedACamera) {
    // The world has no Camera, so both conversions give an empty optional.
    EXPECT_FALSE(input.PointerRay().has_value());
    EXPECT_FALSE(input.WorldToScreenPoint({0, 0, 5}).has_value());
}

TEST_F(InputPointer, ATapAimedAtAnObjectsScreenPointCastsARayThroughIt) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().localPosition = {0.f, 8.f, -6.f};
    cameraObject.transform().localRotation = glm::angleAxis(glm::radians(24.f), glm::vec3(1, 0, 0));
    const glm::vec3 cube{1.37f, 2.73f, 8.34f};
    const auto pixel = input.WorldToScreenPoint(cube);
    ASSERT_TRUE(pixel.has_value());
    input.InjectPointer(true, *pixel);
    world.Step(frame);
    const auto ray = input.PointerRay();
    ASSERT_TRUE(ray.has_value());
    // The dot product is the distance along the ray to the point nearest the cube, given a
    // direction of unit length. If the ray passes through the cube, that point and the cube
    // coincide to within 0.001.
    const glm::vec3 closest = ray->GetPoint(glm::dot(cube - ray->origin, ray->direction));
    EXPECT_NEAR(glm::length(closest - cube), 0.f, 1e-3f);
    EXPECT_EQ(Input::Of(world), &input);
}

TEST(InputRegistry, AWorldWithoutInputHasNone) {
    World world;
    EXPECT_EQ(Input::Of(world), nullptr);
}

}  // namespace
