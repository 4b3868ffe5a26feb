#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/RemoteVariables.h"
#include "state/BoardTimes.h"

// The locks of a row the pyramid has just built in an endless mode, held by the row's group under
// the lock root: a lock over cubes that are still Locked is shown and, unless locks open by
// themselves, dropped from high above onto its row; every other lock of the group is hidden. The
// lock and row components are the caller's (the board's LockController and RowController): a drop
// asks a lock only whether it may show, and a row only whether it is already shaking.
class LockDrops {
public:
    // Shows the group; true when one of its locks will come down, which the hub waits for. Every
    // lock is asked, so each one finds its place in the group now.
    template <class Lock>
    static bool ShowGroup(Transform& group) {
        group.gameObject().SetActive(true);
        bool willCreateLock = false;
        for (Lock* lock : LocksOf<Lock>(group))
            if (lock->CanActivate()) willCreateLock = true;
        return willCreateLock;
    }

    template <class Lock, class Row>
    static void ActivateLocks(World& world, Transform& group, Row& row) {
        for (Lock* lock : LocksOf<Lock>(group)) {
            if (!lock->CanActivate()) {
                lock->gameObject().SetActive(false);
                continue;
            }
            if (!RemoteVariables::use_free_rows) DropLock(world, lock->transform(), row);
            lock->gameObject().SetActive(true);
        }
    }

private:
    static constexpr float dropHeight = 20.f;
    // The knock of a landing lock, and of its row.
    static constexpr float shakingTime = 0.25f;
    static inline const glm::vec3 landingPunch{0.f, -0.5f, 0.f};
    static constexpr int landingVibrato = 10;
    static constexpr float landingElasticity = 1.f;

    // From high above onto its row, then a knock; the row takes the knock too, once however many
    // locks land on it together.
    template <class Row>
    static void DropLock(World& world, Transform& lock, Row& row) {
        const float restingY = lock.position().y;
        lock.SetPosition(lock.position() + glm::vec3(0.f, dropHeight, 0.f));
        World* owner = &world;
        world.tweens.MoveY(lock, restingY, BoardTimes::lockDownTime)
            .SetEase(Ease::InSine)
            .OnComplete([owner, &lock, &row] {
                if (auto* landing = lock.gameObject().GetComponent<AudioSource>()) landing->Play();
                owner->tweens.PunchPosition(lock, landingPunch, shakingTime, landingVibrato,
                                            landingElasticity);
                ShakeRow(*owner, row);
            });
    }

    template <class Row>
    static void ShakeRow(World& world, Row& row) {
        if (row.shaking) return;
        row.shaking = true;
        world.tweens
            .PunchPosition(row.transform(), landingPunch, shakingTime, landingVibrato,
                           landingElasticity)
            .OnComplete([&row] { row.shaking = false; });
    }

    template <class Lock>
    static std::vector<Lock*> LocksOf(const Transform& group) {
        std::vector<Lock*> found;
        for (Transform* child : group.Children())
            if (auto* lock = child->gameObject().GetComponent<Lock>()) found.push_back(lock);
        return found;
    }
};
