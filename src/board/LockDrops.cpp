/*
 * Splits the work into a question and an action: ShowGroup switches the group on and reports
 * whether a lock is needed, and ActivateLocks then settles each lock. Both put CanActivate to the
 * locks afresh, so they agree only while the covered cubes keep their status in between. A drop is
 * a chain of tweens, where the end of the fall starts the sound, the lock's punch and the row's
 * punch.
 */
#include "board/LockDrops.h"

#include "board/LockController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/RemoteVariables.h"
#include "state/BoardTimes.h"

// Every lock is asked, so each one finds its place in the group now.
bool LockDrops::ShowGroup(Transform& group) {
    group.gameObject().SetActive(true);
    bool willCreateLock = false;
    for (LockController* lock : LocksOf(group))
        if (lock->CanActivate()) willCreateLock = true;
    return willCreateLock;
}

void LockDrops::ActivateLocks(World& world, Transform& group, RowController& row) {
    for (LockController* lock : LocksOf(group)) {
        if (!lock->CanActivate()) {
            lock->gameObject().SetActive(false);
            continue;
        }
        if (!RemoteVariables::use_free_rows) DropLock(world, lock->transform(), row);
        lock->gameObject().SetActive(true);
    }
}

// From high above onto its row, then a knock; the row takes the knock too, once however many
// locks land on it together.
void LockDrops::DropLock(World& world, Transform& lock, RowController& row) {
    // Read before the lift, because the fall must end where the lock stands now: a lock at y = 1.5
    // goes up to 21.5 and comes back to 1.5.
    const float restingY = lock.position().y;
    lock.SetPosition(lock.position() + glm::vec3(0.f, dropHeight, 0.f));
    // The callback runs long after this call has returned, so the world, the lock and the row must
    // all outlive the fall.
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

void LockDrops::ShakeRow(World& world, RowController& row) {
    if (row.shaking) return;
    row.shaking = true;
    // The flag clears when the punch completes, 0.25 s after it began; a lock landing 0.1 s after
    // the first still knocks itself but leaves the row alone.
    world.tweens
        .PunchPosition(row.transform(), landingPunch, shakingTime, landingVibrato,
                       landingElasticity)
        .OnComplete([&row] { row.shaking = false; });
}

std::vector<LockController*> LockDrops::LocksOf(const Transform& group) {
    std::vector<LockController*> found;
    for (Transform* child : group.Children())
        if (auto* lock = child->gameObject().GetComponent<LockController>()) found.push_back(lock);
    return found;
}
