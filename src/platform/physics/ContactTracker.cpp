#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <array>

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
    SortContacts();
    deliveringNow = true;
    for (std::size_t k = 0; k < contacts.size(); ++k) {
        DeliverTo(k, true);
        DeliverTo(k, false);
    }
    deliveringNow = false;
    contacts.clear();
}

// In registration order of the first collider, then of the second. No two contacts share both,
// so any sort gives the same order. A crowd lands a thousand contacts in a step, which a
// comparison sort pays for in mispredicted branches: those are sorted by the bytes of one key
// instead, and only by the bytes in which the keys differ (two or three for ten thousand balls).
void ContactTracker::SortContacts() {
    constexpr std::size_t fewContacts = 64;
    std::uint64_t anyFirst = 0, anySecond = 0;
    for (const Contact& c : contacts) {
        anyFirst |= c.firstOrder;
        anySecond |= c.secondOrder;
    }
    if (contacts.size() < fewContacts || (anyFirst >> 32) != 0 || (anySecond >> 32) != 0) {
        std::sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) {
            if (x.firstOrder != y.firstOrder) return x.firstOrder < y.firstOrder;
            return x.secondOrder < y.secondOrder;
        });
        return;
    }
    const auto key = [](const Contact& c) { return c.firstOrder << 32 | c.secondOrder; };
    std::uint64_t allOnes = ~std::uint64_t{0}, anyOne = 0;
    for (const Contact& c : contacts) {
        allOnes &= key(c);
        anyOne |= key(c);
    }
    const std::uint64_t differing = allOnes ^ anyOne;
    sortScratch.resize(contacts.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xFF) == 0) continue;
        std::array<std::size_t, 257> start{};
        for (const Contact& c : contacts) ++start[((key(c) >> shift) & 0xFF) + 1];
        for (std::size_t b = 0; b < 256; ++b) start[b + 1] += start[b];
        for (const Contact& c : contacts) sortScratch[start[(key(c) >> shift) & 0xFF]++] = c;
        contacts.swap(sortScratch);
    }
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
