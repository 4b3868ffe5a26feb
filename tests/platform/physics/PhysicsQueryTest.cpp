/*
 * Checks raycasts, sphere overlaps and the per-mask shape lists of the physics world against a
 * small scene of colliders at known depths. The raycast and overlap tests question that scene,
 * mostly from tables whose distances are worked out by hand. The last test instead changes a new
 * scene for each case and compares the shape list with a plain walk over the world's objects. The
 * tables rely on the exact names, layers and positions in the scene, so moving one collider means
 * working the cases out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

static constexpr float noLimit = std::numeric_limits<float>::infinity();

// Builds a mask with one bit per layer: layers 8 and 9 give 256 + 512 = 768. A layer must lie
// within 0 to 31, because a longer shift of an int is undefined.
static int MaskOf(std::initializer_list<int> layers) {
    int mask = 0;
    for (int layer : layers) mask |= 1 << layer;
    return mask;
}

// Colliders strung along the z axis, registered far to near so that the nearest is never simply
// the first one found.
struct PhysicsQueryScene {
    World world;

    // Seen from the origin along +z, the surfaces stand at 0.5 (ignored), 1.5 (hidden), 2.5
    // (trigger), about 4.29 (turned) and 7.5 (far). The two nearest must never be hit, so a query
    // that forgets the active flag or the ignored layer names the wrong collider.
    PhysicsQueryScene() {
        Sphere("far", {0, 0, 8}, 9);
        Box("turned", {0, 0, 5}, 8).transform().SetEulerAngles({0, 45, 0});
        Sphere("trigger", {0, 0, 3}, 0).GetComponent<Collider>()->isTrigger = true;
        Box("hidden", {0, 0, 2}, 0).SetActive(false);
        Box("ignored", {0, 0, 1}, PhysicsWorld::IgnoreRaycastLayer);
    }

    GameObject& Sphere(const std::string& name, glm::vec3 position, int layer) {
        GameObject& o = Place(name, position, layer);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        return o;
    }

    GameObject& Box(const std::string& name, glm::vec3 position, int layer) {
        GameObject& o = Place(name, position, layer);
        o.AddComponent<BoxCollider>();
        return o;
    }

private:
    // Sets the layer before the caller adds a collider, so here a collider registers with its
    // layer already in place. The world owns the object; the reference is only borrowed.
    GameObject& Place(const std::string& name, glm::vec3 position, int layer) {
        GameObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.transform().localPosition = position;
        return o;
    }
};

TEST(PhysicsRaycast, HitsTheNearestColliderTheMaskAllows) {
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        int mask;
        const char* expected;  // null: no hit
        // Also fixes the expected hit point, which is taken along the ray at this distance.
        float distance;
    };
    const Ray alongZ{{0, 0, 0}, {0, 0, 1}};
    const Ray fromInside{{0, 0, 3}, {0, 0, 1}};
    const Ray backwards{{0, 0, 10}, {0, 0, -1}};
    const Ray away{{0, 0, 10}, {0, 0, 1}};
    // Runs 0.6 above the axis, while the colliders reach only 0.5 up, so it passes over them all
    // by 0.1.
    const Ray aside{{0, 0.6f, 0}, {0, 0, 1}};
    const int all = PhysicsWorld::AllLayers;
    // Half the diagonal of a unit square is 0.7071, which puts the edge at z 4.2929 instead of the
    // 4.5 of an unturned face.
    const float turnedTip = 5 - 0.70710678f;  // the ray meets the turned cube at its edge
    const Case cases[] = {
        {"triggers count", alongZ, noLimit, all, "trigger", 2.5f},
        {"mask skips the trigger's layer", alongZ, noLimit, MaskOf({8, 9}), "turned", turnedTip},
        {"mask of one layer", alongZ, noLimit, MaskOf({9}), "far", 7.5f},
        {"the ignore-raycast layer even when asked for", alongZ, noLimit, MaskOf({2}), nullptr, 0},
        {"nothing within reach", alongZ, 2.4f, all, nullptr, 0},
        {"reach ends on the surface", alongZ, 2.5f, all, "trigger", 2.5f},
        {"starting inside a collider passes through it", fromInside, noLimit, all, "turned",
         turnedTip - 3},
        {"backwards", backwards, noLimit, all, "far", 1.5f},
        {"pointing away", away, noLimit, all, nullptr, 0},
        {"off to the side", aside, noLimit, all, nullptr, 0},
    };
    PhysicsQueryScene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RaycastHit> hit =
            scene.world.physics.Raycast(c.ray, c.maxDistance, c.mask);
        if (!c.expected) {
            // The streamed text is evaluated only when the expectation fails, so the optional is
            // read only when it holds a hit.
            EXPECT_FALSE(hit) << "hit " << hit->collider->gameObject().name;
            continue;
        }
        // Leaves the test on a miss, since the lines below read through the optional.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        const glm::vec3 point = c.ray.GetPoint(c.distance);
        EXPECT_NEAR(glm::distance(hit->point, point), 0.f, 1e-4f);
    }
}

TEST(PhysicsRaycast, SeesWhereObjectsAreNow) {
    PhysicsQueryScene scene;
    // Only the transform is touched, with no call to the physics world. With the trigger five
    // units aside, the same ray must go on to the turned cube.
    scene.world.Find("trigger")->transform().localPosition.x = 5;
    const std::optional<RaycastHit> hit = scene.world.physics.Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "turned");
}

TEST(PhysicsOverlapSphere, FindsActiveCollidersOnTheMasksLayers) {
    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        int mask;
        std::vector<std::string> expected;
    };
    const int all = PhysicsWorld::AllLayers;
    // Both neighbours are 0.5 away, the trigger's surface at z 2.5 and the ignored box's face at
    // 1.5. The turned cube's edge is 2.29 away, beyond the radius of 1.2.
    const glm::vec3 nearTrigger{0, 0, 2};
    const glm::vec3 amidAll{0, 0, 4};
    const Case cases[] = {
        {"every layer, the ignore-raycast one too", nearTrigger, 1.2f, all, {"trigger", "ignored"}},
        {"one layer", nearTrigger, 1.2f, MaskOf({2}), {"ignored"}},
        {"layers with nothing in reach", nearTrigger, 1.2f, MaskOf({8, 9}), {}},
        {"the turned cube only where it is", {0.6f, 0, 5.6f}, 0.1f, all, {}},
        {"in registration order", amidAll, 4.f, all, {"far", "turned", "trigger", "ignored"}},
        {"empty mask", amidAll, 4.f, 0, {}},
    };
    PhysicsQueryScene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (Collider* collider : scene.world.physics.OverlapSphere(c.center, c.radius, c.mask))
            found.push_back(collider->gameObject().name);
        // Compares order as well as content: names must come in the order the scene registered
        // them, not by distance.
        EXPECT_EQ(found, c.expected);
        // The shapes handed out for many tests at once meet the sphere as often.
        const std::vector<ColliderShape> shapes = scene.world.physics.ShapesOn(c.mask);
        EXPECT_EQ(std::count_if(shapes.begin(), shapes.end(),
                                [&](const ColliderShape& s) {
                                    return s.Overlaps(Sphere{c.center, c.radius});
                                }),
                  static_cast<long>(c.expected.size()));
    }
}

// The shapes handed out for a mask follow every change of what takes part: layers changed after
// the colliders registered, colliders hidden, disabled and destroyed, layers out of range.
TEST(PhysicsShapesOn, FollowLayerChangesAndWhatTakesPart) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and get the
        // world as their argument.
        void (*change)(World& world);
    };
    const Case cases[] = {
        {"as built", [](World&) {}},
        {"moved onto the masked layer", [](World& w) { w.Find("far")->SetLayer(0); }},
        {"moved off it", [](World& w) { w.Find("trigger")->SetLayer(5); }},
        {"moved off and back", [](World& w) {
             w.Find("trigger")->SetLayer(5);
             w.Find("trigger")->SetLayer(0);
         }},
        {"moved out of range and back", [](World& w) {
             // Layer 40 has no bit in a 32-bit mask. The collider must drop out of every list and
             // still be found again once back on layer 0.
             w.Find("turned")->SetLayer(40);
             w.Find("turned")->SetLayer(0);
         }},
        {"hidden", [](World& w) { w.Find("trigger")->SetActive(false); }},
        {"moved while hidden, then shown", [](World& w) {
             GameObject& far = *w.Find("far");
             // The layer changes while the collider takes no part, so showing it must list it
             // under layer 0 and not under its former 9.
             far.SetActive(false);
             far.SetLayer(0);
             far.SetActive(true);
         }},
        {"collider disabled", [](World& w) {
             w.Find("ignored")->GetComponent<Collider>()->SetEnabled(false);
         }},
        {"destroyed", [](World& w) { w.Destroy(w.Find("trigger")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, because the changes would otherwise pile up.
        PhysicsQueryScene scene;
        World& world = scene.world;
        c.change(world);
        for (int mask : {MaskOf({0}), MaskOf({0, 2}), MaskOf({5, 9}), PhysicsWorld::AllLayers}) {
            // What a walk over every object finds: active, enabled, not being destroyed.
            std::vector<glm::vec3> expected;
            for (GameObject* root : world.RootObjects()) {
                const Collider* collider = root->GetComponent<Collider>();
                const int layer = root->layer();
                // The range check has to come before the shift, which is undefined for a negative
                // layer or one of 32 and more.
                if (!collider || !collider->isActiveAndEnabled() || root->IsBeingDestroyed() ||
                    layer < 0 || layer >= 32 || !((mask >> layer) & 1))
                    continue;
                expected.push_back(root->transform().position());
            }
            std::vector<glm::vec3> found;
            for (const ColliderShape& shape : world.physics.ShapesOn(mask))
                found.push_back(shape.isSphere() ? shape.sphere().center : shape.box().center);
            // The order of the shapes is not part of this check. The objects all stand at
            // different depths, so sorting by z gives both lists one definite order.
            const auto byZ = [](const glm::vec3& a, const glm::vec3& b) { return a.z < b.z; };
            std::sort(expected.begin(), expected.end(), byZ);
            std::sort(found.begin(), found.end(), byZ);
            EXPECT_EQ(found, expected) << "mask " << mask;
        }
    }
}
