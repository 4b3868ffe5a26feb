#pragma once

class World;

// The content of a level scene: the camera, the board's GameController with its sounds, the ball
// parent, the pyramid with its 7 empty rows (filled when the scene starts), the lock root with one
// group per row, and the launcher at the pyramid's foot.
class BoardScene {
public:
    // Child indices of the GameController object.
    enum ControllerChild {
        EmissionSound = 0,
        CubeCollisionSound = 1,
        DamageSound = 2,
        MoneySpentSound = 3,
        LevelCompletedSound = 4
    };

    static void Build(World& world);
};
