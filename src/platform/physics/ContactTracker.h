#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/TouchList.h"

class Collider;

// Turns each step's overlaps into contacts: it remembers who touched whom the step before, so
// only an overlap that begins is a contact, and it hands the contacts out. Its slots follow the
// physics world's list of colliders.
class ContactTracker {
public:
    void AddSlot() { touches.emplace_back(); }
    // The last slot moves into the leaving one, as in the physics world's list. Safe while
    // contacts go out: the leaving collider drops out of every contact not yet delivered.
    void RemoveSlot(const Collider& leaving);

    void BeginStep() { ++steps; }
    void Record(std::span<const BroadPhase::Pair> overlaps, std::span<Collider* const> colliders);
    // Every active, enabled component of both objects gets OnTriggerEnter, pair by pair in the
    // order the colliders were registered. A contact whose collider has been destroyed, hidden
    // or disabled since, even by a handler just before, is dropped.
    void Deliver();
    bool delivering() const { return deliveringNow; }

private:
    // Whom one collider overlapped, one list per step parity, each tagged with the step it
    // describes: the step before is read while the current one is written, and a list with an
    // older tag counts as empty. So nothing walks every collider to roll the lists over. A pair
    // is in both colliders' lists.
    struct Touches {
        TouchList lists[2];
        std::uint64_t steps[2] = {0, 0};
    };

    struct Contact {
        Collider* first = nullptr;  // registered earlier; nulled when either side leaves
        Collider* second = nullptr;
        // Their registration orders, copied so that sorting a thousand contacts reads no collider.
        std::uint64_t firstOrder = 0;
        std::uint64_t secondOrder = 0;
    };

    void RecordOverlap(std::uint32_t a, std::uint32_t b, std::span<Collider* const> colliders);
    bool WereTouching(std::uint32_t a, std::uint32_t b, std::span<Collider* const> colliders) const;
    const TouchList* PreviousTouches(std::uint32_t slot) const;
    TouchList& CurrentTouches(std::uint32_t slot);
    void SortContacts();
    void DeliverTo(std::size_t index, bool toFirst);
    static bool StillMeet(const Contact& contact);

    std::vector<Touches> touches;  // by slot
    std::uint64_t steps = 0;       // the step in progress, or the last one
    std::vector<Contact> contacts;
    std::vector<Contact> sortScratch;  // the other half of each sorting pass, kept for the next
    bool deliveringNow = false;
};
