#pragma once

class Transform;
class Tween;
class World;

// How the endless pyramid makes room for two new rows at its foot: the two outer diagonals
// shatter, every row takes the inner cubes of the row two below it, and the pyramid rises by two
// row steps, so the kept cubes stand where the top rows stood.
class PyramidGrowth {
public:
    // Every row loses its first and its last cube.
    static void DestroyOuterCubes(Transform& pyramid);
    // The two bottom rows end empty, to be rebuilt. The cubes keep their old indexInPyramid until
    // the growth refreshes them all.
    static void ChangeRows(Transform& pyramid);
    static Tween RaisePyramid(World& world, Transform& pyramid, float risingTime);

private:
    static void ShatterCube(Transform& cube);
};
