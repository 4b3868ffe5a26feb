#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/StepShapes.h"

class Collider;
class GameObject;
class Rigidbody;

// Colliders of a world, their trigger contacts, ray casts and overlap queries, and the bodies that
// fall under gravity. Colliders and bodies enter and leave on their own when they are enabled and
// disabled; inactive and destroyed objects never take part.
class PhysicsWorld {
public:
    static constexpr int AllLayers = ~0;
    // Ray casts never hit this layer, whatever their mask: for what must be seen but not tapped.
    static constexpr int IgnoreRaycastLayer = 2;

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity{0.f, -9.81f, 0.f};

    // Layers that do not meet are never even paired up, so a crowd on a layer that does not meet
    // itself costs nothing among its own.
    void SetLayersMeet(int a, int b, bool meet) { layers.SetMeet(a, b, meet); }
    bool LayersMeet(int a, int b) const { return layers.Meet(a, b); }

    // Moves bodies, then gives one OnTriggerEnter to every active, enabled component of both
    // objects of each overlap that began this step (one of the two must be a trigger). Contacts
    // go out in the order their colliders were registered. A handler may destroy, hide or create
    // objects: a contact whose collider has since been destroyed, hidden or disabled is dropped,
    // and a new collider joins in the next step. A handler must not step the physics.
    void Step(float deltaTime);

    // The nearest collider the ray enters within maxDistance, triggers included; one the ray
    // starts inside is not hit. Reads where colliders are now, not where the last step saw them.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      int layerMask = AllLayers) const;
    // Every collider on the mask's layers touching the sphere, in registration order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         int layerMask = AllLayers) const;

    // The shapes, as they are now, of every collider on the mask's layers that OverlapSphere
    // would consider: for a caller testing many spheres against the same few colliders in one
    // go (the aim line's points), one pass over the colliders instead of one a sphere.
    std::vector<ColliderShape> ShapesOn(int layerMask) const;

    // Called by the colliders and bodies themselves as they are enabled and disabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Called by an object whose layer changed, for its colliders.
    void LayerChanged(GameObject& object);

private:
    void MoveBodies(float deltaTime);
    static bool InMask(int layerMask, int layer);
    static bool TakesPart(const Collider& collider);
    void List(Collider& collider);
    void Unlist(Collider& collider);

    LayerMatrix layers;
    std::vector<Collider*> colliders;  // by slot; a leaving collider's slot takes the last one
    // The registered colliders of each layer, likewise: the aim line asks for a few cubes' shapes
    // every frame among thousands of balls on another layer.
    std::array<std::vector<Collider*>, LayerMatrix::LayerCount> onLayer;
    std::vector<Rigidbody*> bodies;
    std::uint64_t registrations = 0;
    StepShapes shapes;
    BroadPhase broadPhase;
    ContactTracker contacts;
};
