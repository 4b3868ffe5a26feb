/*
 * Keeps colliders and bodies in dense lists and runs each step over them: bodies move, shapes are
 * read, overlaps are found, and those that just began are delivered. Members store their own
 * index, so one leaves a list by swapping with the last entry. That disturbs list order, so
 * results that need a fixed order go by registrationOrder.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void PhysicsWorld::Step(float deltaTime) {
    // A nested step could grow or clear the contact list while the outer Deliver still holds a
    // reference into it.
    assert(!contacts.delivering() && "a trigger handler must not step the physics");
    MoveBodies(deltaTime);
    shapes.Read(colliders, layers);
    contacts.BeginStep();
    // Pairs name colliders by slot, so the list must stay as it was read until Record is done;
    // handlers, which may change it, run only afterwards.
    contacts.Record(broadPhase.FindOverlaps(shapes, layers), colliders);
    contacts.Deliver();
}

void PhysicsWorld::MoveBodies(float deltaTime) {
    for (Rigidbody* body : bodies) {
        if (body->isKinematic || body->gameObject().IsBeingDestroyed()) continue;
        // Velocity changes before position, so this move already uses the new speed: from rest,
        // with deltaTime 0.1 and the default gravity, y velocity becomes -0.981 and the body drops
        // 0.0981.
        if (body->useGravity) body->velocity += gravity * deltaTime;
        Transform& t = body->transform();
        t.SetPosition(t.position() + body->velocity * deltaTime);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                int layerMask) const {
    std::optional<RaycastHit> nearest;
    for (Collider* c : colliders) {
        const int layer = c->layer();
        if (layer == IgnoreRaycastLayer || !InMask(layerMask, layer) || !TakesPart(*c)) continue;
        const std::optional<float> distance = c->WorldShape().RayDistance(ray);
        if (!distance || *distance > maxDistance) continue;
        // Equal distances go to the earlier collider, so a tie never depends on slot order.
        if (nearest && (*distance > nearest->distance ||
                        (*distance == nearest->distance &&
                         c->registrationOrder > nearest->collider->registrationOrder)))
            continue;
        nearest = RaycastHit{c, ray.GetPoint(*distance), *distance};
    }
    return nearest;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   int layerMask) const {
    const Sphere sphere{center, radius};
    std::vector<Collider*> found;
    for (Collider* c : colliders) {
        if (!InMask(layerMask, c->layer()) || !TakesPart(*c)) continue;
        if (c->WorldShape().Overlaps(sphere)) found.push_back(c);
    }
    std::sort(found.begin(), found.end(), [](const Collider* x, const Collider* y) {
        return x->registrationOrder < y->registrationOrder;
    });
    return found;
}

// Grouped by ascending layer, then in list order, which removals disturb: do not read registration
// order into it.
std::vector<ColliderShape> PhysicsWorld::ShapesOn(int layerMask) const {
    std::vector<ColliderShape> shapesOn;
    for (int layer = 0; layer < LayerMatrix::LayerCount; ++layer) {
        if (!InMask(layerMask, layer)) continue;
        for (Collider* c : onLayer[static_cast<std::size_t>(layer)])
            if (TakesPart(*c)) shapesOn.push_back(c->WorldShape());
    }
    return shapesOn;
}

void PhysicsWorld::List(Collider& collider) {
    const int layer = collider.layer();
    // A collider on a layer outside 0..31 keeps listedLayer at -1, which Unlist takes as nothing
    // to do.
    if (!LayerMatrix::IsLayer(layer)) return;
    std::vector<Collider*>& list = onLayer[static_cast<std::size_t>(layer)];
    collider.listedLayer = layer;
    collider.layerSlot = static_cast<std::uint32_t>(list.size());
    list.push_back(&collider);
}

void PhysicsWorld::Unlist(Collider& collider) {
    if (collider.listedLayer < 0) return;
    // Goes by listedLayer, not layer(): when LayerChanged calls this, the object already has its
    // new layer.
    std::vector<Collider*>& list = onLayer[static_cast<std::size_t>(collider.listedLayer)];
    Collider* last = list.back();
    list[collider.layerSlot] = last;
    last->layerSlot = collider.layerSlot;
    list.pop_back();
    collider.listedLayer = -1;
}

void PhysicsWorld::LayerChanged(GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* collider = ComponentAs<Collider>(component.get());
        if (!collider || !collider->registered) continue;
        Unlist(*collider);
        List(*collider);
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered) return;
    collider.registered = true;
    collider.slot = static_cast<std::uint32_t>(colliders.size());
    // Never reused, so a collider that is disabled and enabled again counts as the newest.
    collider.registrationOrder = ++registrations;
    colliders.push_back(&collider);
    List(collider);
    contacts.AddSlot();
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered) return;
    collider.registered = false;
    Unlist(collider);
    // The tracker makes the same swap as the lines below; otherwise slots would lead to another
    // collider's touches.
    contacts.RemoveSlot(collider);
    Collider* last = colliders.back();
    // With five colliders and slot 1 leaving, the one in slot 4 moves to slot 1. If the leaver is
    // itself last, it is written over itself and popped.
    colliders[collider.slot] = last;
    last->slot = collider.slot;
    colliders.pop_back();
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.registered) return;
    body.registered = true;
    body.slot = bodies.size();
    bodies.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered) return;
    body.registered = false;
    Rigidbody* last = bodies.back();
    bodies[body.slot] = last;
    last->slot = body.slot;
    bodies.pop_back();
}

bool PhysicsWorld::InMask(int layerMask, int layer) {
    // Must come before the shift, which is undefined for a negative count or one of 32 and up.
    if (!LayerMatrix::IsLayer(layer)) return false;
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

bool PhysicsWorld::TakesPart(const Collider& collider) {
    return !collider.gameObject().IsBeingDestroyed();
}
