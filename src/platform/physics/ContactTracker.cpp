#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

// The others' lists may go on naming the leaving collider, even once it is deleted; names are only
// compared, never followed. An overlap counts as old only when both colliders have lists from the
// step before, and a collider that comes back, or a new one at the same address, starts without.
void ContactTracker::RemoveSlot(const Collider& leaving) {
    if (leaving.slot + 1 != touches.size()) touches[leaving.slot] = std::move(touches.back());
    touches.pop_back();
    for (Contact& contact : contacts)
        if (contact.first == &leaving || contact.second == &leaving) contact = {};
}

void ContactTracker::Record(std::span<const BroadPhase::Pair> overlaps,
                            std::span<Collider* const> colliders) {
    for (const BroadPhase::Pair& pair : overlaps) RecordOverlap(pair.a, pair.b, colliders);
}

void ContactTracker::RecordOverlap(std::uint32_t a, std::uint32_t b,
                                   std::span<Collider* const> colliders) {
    const bool persisting = WereTouching(a, b, colliders);
    Collider* first = colliders[a];
    Collider* second = colliders[b];
    CurrentTouches(a).Add(second);
    CurrentTouches(b).Add(first);
    if (persisting) return;
    if (first->registrationOrder > second->registrationOrder) std::swap(first, second);
    contacts.push_back({first, second, first->registrationOrder, second->registrationOrder});
}

// A cube may be touching hundreds of balls while each ball touches a cube or two: the shorter
// list is the one to search.
bool ContactTracker::WereTouching(std::uint32_t a, std::uint32_t b,
                                  std::span<Collider* const> colliders) const {
    const TouchList* touchesOfA = PreviousTouches(a);
    const TouchList* touchesOfB = PreviousTouches(b);
    if (!touchesOfA || !touchesOfB) return false;
    if (touchesOfA->size() <= touchesOfB->size()) return touchesOfA->Contains(colliders[b]);
    return touchesOfB->Contains(colliders[a]);
}

const TouchList* ContactTracker::PreviousTouches(std::uint32_t slot) const {
    const std::size_t list = (steps - 1) & 1;
    if (touches[slot].steps[list] != steps - 1) return nullptr;
    return &touches[slot].lists[list];
}

TouchList& ContactTracker::CurrentTouches(std::uint32_t slot) {
    Touches& t = touches[slot];
    const std::size_t list = steps & 1;
    if (t.steps[list] != steps) {
        t.lists[list].Clear();
        t.steps[list] = steps;
    }
    return t.lists[list];
}

// Every contact of the step is known before the first handler runs: a handler that moves, hides
// or creates colliders cannot change what this step found.
void ContactTracker::Deliver() {
    if (contacts.empty()) return;
    std::sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) {
        if (x.firstOrder != y.firstOrder) return x.firstOrder < y.firstOrder;
        return x.secondOrder < y.secondOrder;
    });
    deliveringNow = true;
    for (std::size_t k = 0; k < contacts.size(); ++k) {
        DeliverTo(k, true);
        DeliverTo(k, false);
    }
    deliveringNow = false;
    contacts.clear();
}

// Liveness is checked again before every handler, since the one before may have destroyed or
// hidden either side. The count is taken first: components a handler adds wait for the next one.
void ContactTracker::DeliverTo(std::size_t index, bool toFirst) {
    const Contact& contact = contacts[index];  // nulled in place when a side leaves
    if (!StillMeet(contact)) return;
    GameObject& receiver = (toFirst ? contact.first : contact.second)->gameObject();
    const std::size_t count = receiver.Components().size();
    for (std::size_t i = 0; i < count && StillMeet(contact); ++i) {
        Component& component = *receiver.Components()[i];
        if (!component.isActiveAndEnabled()) continue;
        component.OnTriggerEnter(toFirst ? *contact.second : *contact.first);
    }
}

bool ContactTracker::StillMeet(const Contact& contact) {
    return contact.first && contact.second && !contact.first->gameObject().IsBeingDestroyed() &&
           !contact.second->gameObject().IsBeingDestroyed();
}
