#pragma once

class Transform;
class World;

// The locks of the endless modes: two over row 6 and three over row 7, each in front of the cubes
// it covers, hidden until the pyramid builds a locked row under them.
class LockObjects {
public:
    // lockRoot holds one group per pyramid row, in row order.
    static void Build(World& world, Transform& lockRoot);
};
