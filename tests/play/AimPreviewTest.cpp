#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "play/DrawTrajectory.h"

namespace {

constexpr int collidableLayer = 8;
constexpr int otherLayer = 9;
// Thrown sideways along x at 30 units a second: the points stand 3 units apart, more than the
// 2 units that count as meeting, so only the point at an object meets it.
constexpr float power = 30.f;

struct TrajectoryCase {
    const char* name;
    int numPoints;
    std::optional<int> obstacleAtPoint;  // the 1-based point the obstacle sits on
    int obstacleLayer;
    int expectedPoints;
};

void PrintTo(const TrajectoryCase& c, std::ostream* out) { *out << c.name; }

glm::vec3 PathPoint(int index, float step) {
    const float t = static_cast<float>(index) * step;
    return {power * t, -9.81f * t * t / 2.f, 0.f};
}

class AimPreview : public testing::TestWithParam<TrajectoryCase> {
protected:
    // A shot point at the origin turned so that its up direction is +x, and the line beside it.
    DrawTrajectory& Build(int numPoints) {
        GameObject& shot = world.CreateObject("ShotPoint");
        shot.transform().SetRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 0, 1)));
        GameObject& line = world.CreateObject("AimLine");
        line.AddComponent<LineRenderer>();
        auto& trajectory = line.AddComponent<DrawTrajectory>();
        trajectory.ShotPoint = &shot.transform();
        trajectory.power = power;
        trajectory.numPoints = numPoints;
        trajectory.CollidableLayers = 1 << collidableLayer;
        return trajectory;
    }
    void AddObstacle(const glm::vec3& at, int layer) {
        GameObject& obstacle = world.CreateObject("Obstacle");
        obstacle.SetLayer(layer);
        obstacle.transform().localPosition = at;
        obstacle.AddComponent<SphereCollider>().radius = 0.1f;
    }

    World world;
};

TEST_P(AimPreview, TheLineEndsAtThePointThatMeetsACollidableObject) {
    const TrajectoryCase& c = GetParam();
    DrawTrajectory& trajectory = Build(c.numPoints);
    if (c.obstacleAtPoint)
        AddObstacle(PathPoint(*c.obstacleAtPoint - 1, trajectory.timeBetweenPoints),
                    c.obstacleLayer);

    world.Step(1.0 / 60.0);

    const LineRenderer& line = *trajectory.lineRenderer;
    ASSERT_EQ(line.positionCount(), c.expectedPoints);
    for (int i = 0; i < line.positionCount(); ++i) {
        const glm::vec3 expected = PathPoint(i, trajectory.timeBetweenPoints);
        EXPECT_NEAR(line.positions[i].x, expected.x, 1e-3f) << "point " << i;
        EXPECT_NEAR(line.positions[i].y, expected.y, 1e-3f) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trajectory, AimPreview,
    testing::Values(
        TrajectoryCase{"MeetingAnObjectAtTheSeventhPoint", 50, 7, collidableLayer, 7},
        TrajectoryCase{"MeetingAnObjectAtTheFirstPoint", 50, 1, collidableLayer, 1},
        TrajectoryCase{"MeetingNothing", 50, std::nullopt, collidableLayer, 50},
        TrajectoryCase{"PassingAnObjectOfAnotherLayer", 50, 7, otherLayer, 50},
        TrajectoryCase{"EndingBeforeTheObject", 5, 7, collidableLayer, 5},
        TrajectoryCase{"WithNoPoints", 0, std::nullopt, collidableLayer, 0},
        TrajectoryCase{"WithANegativeCount", -3, 7, collidableLayer, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Rebuilt every frame: an object that comes into the path shortens the line at once, and the
// line grows back when it goes.
TEST_F(AimPreview, FollowsTheSceneFromFrameToFrame) {
    DrawTrajectory& trajectory = Build(50);
    world.Step(1.0 / 60.0);
    ASSERT_EQ(trajectory.lineRenderer->positionCount(), 50);

    AddObstacle(PathPoint(9, trajectory.timeBetweenPoints), collidableLayer);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(trajectory.lineRenderer->positionCount(), 10);

    world.Destroy(world.Find("Obstacle"));
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(trajectory.lineRenderer->positionCount(), 50);
}

// A line left as it was while nothing moves must still follow the throw the moment it moves.
TEST_F(AimPreview, FollowsTheShotPointAndItsPower) {
    DrawTrajectory& trajectory = Build(50);
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    const std::vector<glm::vec3>& points = trajectory.lineRenderer->positions;
    const glm::vec3 firstStep = PathPoint(1, trajectory.timeBetweenPoints);
    ASSERT_LT(glm::distance(points.at(1), firstStep), 1e-4f);

    const glm::vec3 moved{0.f, 5.f, 0.f};
    trajectory.ShotPoint->SetPosition(moved);
    world.Step(1.0 / 60.0);
    EXPECT_LT(glm::distance(points.at(0), moved), 1e-4f);
    EXPECT_LT(glm::distance(points.at(1), moved + firstStep), 1e-4f);

    trajectory.power = 2.f * power;
    world.Step(1.0 / 60.0);
    EXPECT_NEAR(points.at(1).x, 2.f * firstStep.x, 1e-4f);
}

}  // namespace
