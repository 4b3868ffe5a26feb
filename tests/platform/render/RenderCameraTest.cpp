/*
 * Checks which view a camera reports and how it maps world points to pixels and back. The fixture
 * holds one world whose own camera stands at (0, 0, -10); its tests mostly place virtual cameras
 * elsewhere, so the position in View() tells which one is in charge. The projection tests use a
 * lone camera in a fresh world instead.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace {

// Width by height in pixels, so the centre is (270, 480).
constexpr glm::vec2 screen{540.f, 960.f};

class RenderCameraPriority : public testing::Test {
protected:
    RenderCameraPriority() {
        GameObject& object = world.CreateObject("Main Camera");
        object.tag = "MainCamera";
        camera = &object.AddComponent<Camera>();
        object.transform().localPosition = {0, 0, -10};
    }

    // The priority is set after the component is attached, so the choice has to follow the field's
    // present value. The returned reference lets a test change it later.
    VirtualCamera& AddVirtual(const char* name, int priority, glm::vec3 at) {
        GameObject& object = world.CreateObject(name);
        object.transform().localPosition = at;
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.priority = priority;
        return virtualCamera;
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(RenderCameraPriority, WithoutVirtualCamerasTheCameraShowsItsOwnView) {
    EXPECT_EQ(VirtualCamera::Highest(world), nullptr);
    EXPECT_EQ(camera->View().position, glm::vec3(0, 0, -10));
}

TEST_F(RenderCameraPriority, TheHighestActivePriorityDrivesTheView) {
    AddVirtual("Board", 10, {1, 0, 0});
    VirtualCamera& leaderboard = AddVirtual("Leaderboard", 20, {2, 0, 0});
    EXPECT_EQ(camera->View().position, glm::vec3(2, 0, 0));

    // Falling from 20 to 5 puts it below Board's 10, and the view must follow at once, with no
    // step of the world in between.
    leaderboard.priority = 5;
    EXPECT_EQ(camera->View().position, glm::vec3(1, 0, 0));

    // At 30 it would win if it were active, so only its inactive object can explain Board's view.
    leaderboard.priority = 30;
    leaderboard.gameObject().SetActive(false);
    EXPECT_EQ(camera->View().position, glm::vec3(1, 0, 0));

    leaderboard.gameObject().SetActive(true);
    EXPECT_EQ(camera->View().position, glm::vec3(2, 0, 0));
}

TEST_F(RenderCameraPriority, ADisabledOrDestroyedVirtualCameraGivesUpTheView) {
    AddVirtual("Board", 10, {1, 0, 0});
    VirtualCamera& replay = AddVirtual("Replay", 50, {3, 0, 0});
    replay.SetEnabled(false);
    EXPECT_EQ(camera->View().position, glm::vec3(1, 0, 0));
    replay.SetEnabled(true);
    // It was enabled again first, so that its destruction, not the earlier disabling, is what
    // gives up the view.
    world.Destroy(replay.gameObject());
    world.Step(1.0 / 60);
    EXPECT_EQ(camera->View().position, glm::vec3(1, 0, 0));
}

TEST_F(RenderCameraPriority, BetweenEqualPrioritiesTheLastEnabledWins) {
    VirtualCamera& first = AddVirtual("First", 10, {1, 0, 0});
    AddVirtual("Second", 10, {2, 0, 0});
    EXPECT_EQ(camera->View().position, glm::vec3(2, 0, 0));
    // Switching the object off and on makes First the latest enabled, which turns the tie its way
    // although it was created earlier.
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    EXPECT_EQ(camera->View().position, glm::vec3(1, 0, 0));
}

TEST_F(RenderCameraPriority, AnotherWorldsCamerasAreNeverSeen) {
    World other;
    GameObject& object = other.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.AddComponent<Camera>();
    other.CreateObject("Close-up").AddComponent<VirtualCamera>().priority = 99;
    EXPECT_EQ(Camera::Main(world), camera);
    EXPECT_EQ(VirtualCamera::Highest(world), nullptr);
    EXPECT_EQ(camera->View().position, glm::vec3(0, 0, -10));
}

TEST_F(RenderCameraPriority, TheVirtualCameraLensReplacesTheCameraLens) {
    AddVirtual("Wide", 10, {0, 0, 0}).fieldOfView = 75.f;
    EXPECT_FLOAT_EQ(camera->View().fieldOfView, 75.f);
}

TEST(RenderCameraProjection, LooksAlongPlusZWithPlusXToTheRight) {
    World world;
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 0, 5}, screen);
    EXPECT_NEAR(ahead.x, screen.x / 2, 1e-3f);
    EXPECT_NEAR(ahead.y, screen.y / 2, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}, screen).x, screen.x / 2);
    EXPECT_LT(camera.WorldToScreenPoint({0, 1, 5}, screen).y, screen.y / 2);  // up is up
    // A point behind the camera gets a negative z, the only sign here that its x and y are not in
    // view.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}, screen).z, 0.f);
}

TEST(RenderCameraProjection, ARayThroughAPixelPassesThroughThePointShownThere) {
    World world;
    GameObject& object = world.CreateObject("Camera");
    auto& camera = object.AddComponent<Camera>();
    object.transform().localPosition = {0.f, 2.f, -8.f};
    object.transform().localRotation = glm::angleAxis(glm::radians(24.f), glm::vec3(1, 0, 0));
    for (const glm::vec3 point : {glm::vec3(0, 3, 8), glm::vec3(-4, 1, 6), glm::vec3(3, -1, 9)}) {
        const glm::vec3 pixel = camera.WorldToScreenPoint(point, screen);
        const Ray ray = camera.ScreenPointToRay(glm::vec2(pixel), screen);
        // The dot product is the distance along the ray to the nearest point only while the
        // direction has length 1, which the last check confirms.
        const glm::vec3 closest = ray.GetPoint(glm::dot(point - ray.origin, ray.direction));
        EXPECT_NEAR(glm::length(closest - point), 0.f, 1e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    }
}

}  // namespace
