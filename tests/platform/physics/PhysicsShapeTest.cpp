/*
 * Checks the geometry beneath the physics queries: whether two boxes or two spheres overlap, and
 * where a collider's shape lands in the world. The overlap tests build oriented boxes directly,
 * while the collider tests set up objects in a world, take the collider's world shape and probe it
 * with a tiny sphere. Cases mostly come in pairs just inside and just outside a surface, so an
 * error in size, turn or scale flips one of the two.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/SphereCollider.h"

// Turns the default axes of a box about the given axis, which must have unit length for the
// quaternion to be a pure rotation. Zero degrees leaves the box aligned with the world.
static OrientedBox UnitBoxAt(glm::vec3 center, glm::vec3 turnAxis = {0, 1, 0}, float degrees = 0) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), turnAxis);
    OrientedBox box;
    box.center = center;
    for (int i = 0; i < 3; ++i) box.axes[i] = turn * box.axes[i];
    return box;
}

TEST(PhysicsOverlap, TurnedBoxesMeetOnlyWhereTheyReallyOverlap) {
    const glm::vec3 y{0, 1, 0};
    const glm::vec3 x{1, 0, 0};
    const glm::vec3 z{0, 0, 1};
    struct Case {
        const char* name;
        OrientedBox a;
        OrientedBox b;
        bool overlap;
    };
    // Faces lie 0.5 from the centre and edges 0.707. Diamonds offset by 0.6 on x and z are 0.85
    // apart along their face normal and meet, while an offset of 1.2 makes 1.70, more than the 1.0
    // they span. For crossed edges, 1.5 exceeds 2 x 0.707 = 1.414 and leaves a gap, but 1.35 does
    // not.
    const Case cases[] = {
        {"diamonds face to face, close", UnitBoxAt({0, 0, 0}, y, 45),
         UnitBoxAt({0.6f, 0, 0.6f}, y, 45), true},
        // Their bounding squares overlap; a face of either keeps them apart.
        {"diamonds face to face, apart", UnitBoxAt({0, 0, 0}, y, 45),
         UnitBoxAt({1.2f, 0, 1.2f}, y, 45), false},
        {"square corner inside a diamond", UnitBoxAt({0, 0, 0}), UnitBoxAt({1.1f, 0, 0.6f}, y, 45),
         true},
        {"square corner beside a diamond", UnitBoxAt({0, 0, 0}), UnitBoxAt({1.2f, 0, 0.6f}, y, 45),
         false},
        // Crossed edges: only the axis across both edges separates them.
        {"crossed edges, apart", UnitBoxAt({0, 0, 0}, z, 45), UnitBoxAt({0, 1.5f, 0}, x, 45),
         false},
        {"crossed edges, touching", UnitBoxAt({0, 0, 0}, z, 45), UnitBoxAt({0, 1.35f, 0}, x, 45),
         true},
        {"parallel, faces touching", UnitBoxAt({0, 0, 0}), UnitBoxAt({1, 0, 0}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
        // The answer must not depend on which box comes first.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlap);
    }
}

// A distance equal to the sum of the radii, here 2, still counts as overlap.
TEST(PhysicsOverlap, SpheresMeetUpToTouching) {
    EXPECT_TRUE(Overlaps(Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}));
    EXPECT_FALSE(Overlaps(Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}));
}

// A collider's shape follows its object: position, rotation and lossy scale, parents included.
TEST(PhysicsColliderShape, FollowsItsObjectAndItsParents) {
    struct Case {
        const char* name;
        glm::vec3 parentScale;
        float parentYawDegrees;
        bool box;
        glm::vec3 probe;
        bool inside;
    };
    // The child sits at (2, 0, 0) in its parent, which stands at (10, 0, 0).
    const Case cases[] = {
        {"sphere, unscaled", {1, 1, 1}, 0, false, {12.45f, 0, 0}, true},
        {"sphere, unscaled, just outside", {1, 1, 1}, 0, false, {12.55f, 0, 0}, false},
        {"sphere grows with the largest axis", {1, 3, 1}, 0, false, {10 + 2 + 1.45f, 0, 0}, true},
        {"sphere grows with the largest axis, just outside",
         {1, 3, 1},
         0,
         false,
         {10 + 2 + 1.55f, 0, 0},
         false},
        {"sphere carried round by its parent", {1, 1, 1}, 90, false, {10, 0, -2}, true},
        {"box stretched along x", {4, 1, 1}, 0, true, {10 + 8 + 1.9f, 0, 0}, true},
        {"box stretched along x, just outside", {4, 1, 1}, 0, true, {10 + 8 + 2.1f, 0, 0}, false},
        {"box stretched only along x", {4, 1, 1}, 0, true, {18, 0.6f, 0}, false},
        {"box turned with its parent", {4, 1, 1}, 90, true, {10, 0, -8 - 1.9f}, true},
        {"box turned with its parent, not where it was", {4, 1, 1}, 90, true, {18, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& parent = world.CreateObject("parent");
        parent.transform().localPosition = {10, 0, 0};
        parent.transform().localScale = c.parentScale;
        parent.transform().SetEulerAngles({0, c.parentYawDegrees, 0});
        // The parent's scale and turn also move the child: a scale of 4 on x puts it at 10 + 4 x 2
        // = 18 and makes its box reach 2 to either side, up to 20. A yaw of 90 degrees takes +x to
        // -z.
        GameObject& child = world.CreateObject("child", &parent.transform());
        child.transform().localPosition = {2, 0, 0};
        if (c.box) {
            child.AddComponent<BoxCollider>().size = glm::vec3(1);
        } else {
            child.AddComponent<SphereCollider>().radius = 0.5f;
        }
        const ColliderShape shape = child.GetComponent<Collider>()->WorldShape();
        // The probe stands in for a point. Its radius of 0.001 is far below the 0.05 that the
        // closest probes keep from a surface.
        EXPECT_EQ(shape.Overlaps(Sphere{c.probe, 0.001f}), c.inside);
    }
}

TEST(PhysicsColliderShape, CenterIsInTheObjectsSpace) {
    World world;
    GameObject& cube = world.CreateObject("cube");
    cube.transform().localScale = glm::vec3(2);
    cube.transform().SetEulerAngles({0, 90, 0});
    auto& collider = cube.AddComponent<BoxCollider>();
    collider.center = {1, 0, 0};  // two units along the turned, doubled x: world -z
    EXPECT_TRUE(collider.WorldShape().Overlaps(Sphere{{0, 0, -2}, 0.001f}));
    // The doubled cube spans z from -3 to -1, so the object's own origin lies outside its
    // collider.
    EXPECT_FALSE(collider.WorldShape().Overlaps(Sphere{{0, 0, 0}, 0.001f}));
}
