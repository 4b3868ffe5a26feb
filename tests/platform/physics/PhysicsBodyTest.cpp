/*
 * Checks how a Rigidbody moves its object when the world steps, and that the move happens before
 * contacts are searched. The first test runs a table of setups for 60 steps, one second in all,
 * and compares final world position and velocity with values worked out by hand. The second gives
 * a ball one step to reach a trigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

static constexpr double bodyFrame = 1.0 / 60.0;

// Velocity is updated before position each step, so after n steps of dt from rest the fall is
// g·dt²·n(n+1)/2: over 60 steps, 61/120 of g.
static constexpr float fallInOneSecond = -9.81f * 61.f / 120.f;

TEST(PhysicsBodies, MoveEachStepUnlessKinematic) {
    struct Setup {
        bool useGravity = true;
        bool isKinematic = false;
        bool parented = false;  // under a turned, scaled parent
        bool active = true;
    };
    struct Case {
        const char* name;
        Setup setup;
        glm::vec3 velocity;
        glm::vec3 expectedPosition;
        glm::vec3 expectedVelocity;
    };
    // Falling from rest ends at y = -9.81 * 61 / 120, about -4.987, with velocity -9.81; thrown up
    // at 5 it ends at about 0.013. The kinematic and inactive rows expect the velocity to be kept
    // although the position does not change.
    const Case cases[] = {
        {"falls from rest", {}, {0, 0, 0}, {0, fallInOneSecond, 0}, {0, -9.81f, 0}},
        {"thrown", {}, {1, 5, 0}, {1, 5 + fallInOneSecond, 0}, {1, 5 - 9.81f, 0}},
        {"coasts without gravity", {.useGravity = false}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {"moves in world space",
         {.useGravity = false, .parented = true},
         {2, 0, 0},
         {2, 0, 0},
         {2, 0, 0}},
        {"kinematic stays put", {.isKinematic = true}, {2, 0, 0}, {0, 0, 0}, {2, 0, 0}},
        {"inactive stays put", {.active = false}, {2, 0, 0}, {0, 0, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& parent = world.CreateObject("parent");
        if (c.setup.parented) {
            // If velocity were applied in the parent's space, this turn and scale would send the
            // body somewhere other than (2, 0, 0).
            parent.transform().localScale = {3, 2, 1};
            parent.transform().SetEulerAngles({0, 90, 30});
        }
        // The body has this parent in every case; unless parented is set, the parent keeps its
        // default transform and changes nothing.
        GameObject& body = world.CreateObject("body", &parent.transform());
        auto& rigidbody = body.AddComponent<Rigidbody>();
        rigidbody.useGravity = c.setup.useGravity;
        rigidbody.isKinematic = c.setup.isKinematic;
        rigidbody.velocity = c.velocity;
        body.SetActive(c.setup.active);
        for (int i = 0; i < 60; ++i) world.Step(bodyFrame);
        const glm::vec3 position = body.transform().position();
        EXPECT_NEAR(glm::distance(position, c.expectedPosition), 0.f, 1e-3f);
        EXPECT_NEAR(glm::distance(rigidbody.velocity, c.expectedVelocity), 0.f, 1e-3f);
    }
}

TEST(PhysicsBodies, FallingIntoATriggerIsAContactOfThatSameStep) {
    // Bodies move before contacts are looked for: a ball one step above the cube reaches it now.
    class EnterCounter : public Component {
    public:
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    World world;
    GameObject& cube = world.CreateObject("cube");
    cube.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& ball = world.CreateObject("ball");
    // The ball's lowest point starts at 0.55 and one step takes it to 0.45 or, with gravity,
    // slightly less. The top of the default box has to lie between the two, or the test would not
    // tell the order of moving and searching.
    ball.transform().localPosition = {0, 0.65f, 0};
    ball.AddComponent<SphereCollider>().radius = 0.1f;
    auto& counter = ball.AddComponent<EnterCounter>();
    ball.AddComponent<Rigidbody>().velocity = {0, -6, 0};  // 0.1 in a step
    world.Step(bodyFrame);
    EXPECT_EQ(counter.enters, 1);
}
