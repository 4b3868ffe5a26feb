#pragma once

#include <glm/glm.hpp>
#include <vector>

class LockController;
class RowController;
class Transform;
class World;

// The locks of a row the pyramid has just built in an endless mode, held by the row's group under
// the lock root: a lock over cubes that are still Locked is shown and, unless locks open by
// themselves, dropped from high above onto its row; every other lock of the group is hidden.
class LockDrops {
public:
    // Shows the group; true when one of its locks will come down, which the hub waits for.
    static bool ShowGroup(Transform& group);
    static void ActivateLocks(World& world, Transform& group, RowController& row);

private:
    static constexpr float dropHeight = 20.f;
    // The knock of a landing lock, and of its row.
    static constexpr float shakingTime = 0.25f;
    static inline const glm::vec3 landingPunch{0.f, -0.5f, 0.f};
    static constexpr int landingVibrato = 10;
    static constexpr float landingElasticity = 1.f;

    static void DropLock(World& world, Transform& lock, RowController& row);
    static void ShakeRow(World& world, RowController& row);
    static std::vector<LockController*> LocksOf(const Transform& group);
};
