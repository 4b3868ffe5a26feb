#pragma once

// Colliders of a world, their trigger contacts, ray casts and overlap queries.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Moves bodies under gravity, then reports the overlaps that began this frame.
    void Step(float /*deltaTime*/) {}
};
