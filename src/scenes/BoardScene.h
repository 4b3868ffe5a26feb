#pragma once

class World;

// The content of a level scene: the camera, the board's GameController with its ball parent and
// sounds, the pyramid with its 7 empty rows (filled when the scene starts), and the lock root
// with one group per row.
class BoardScene {
public:
    // Child indices of the GameController object.
    enum ControllerChild {
        BallParent = 0,
        EmissionSound = 1,
        CubeCollisionSound = 2,
        DamageSound = 3,
        MoneySpentSound = 4
    };

    static void Build(World& world);
};
