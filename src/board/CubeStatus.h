#pragma once

// What a ball does at a cube: a locked cube swallows it, a damageable one takes its damage, an
// open one passes it on. The cube carries it, the saved board keeps it and the ball flow reads
// it, so it does not need the cube's component to be named.
enum class CubeStatus { Locked = 0, CanBeDamaged = 1, Unlocked = 2 };
