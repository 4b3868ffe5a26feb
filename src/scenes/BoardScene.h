#pragma once

class VirtualCamera;
class World;

// The content of a level scene: the camera, the board's GameController with its sounds, the ball
// parent, the pyramid with its 7 empty rows (filled when the scene starts), the lock root with one
// group per row, the launcher at the pyramid's foot, the opponents' replay boards, and the two
// camera poses, the board's and the replays'.
class BoardScene {
public:
    // For the hub, which hands the view from one to the other.
    struct Cameras {
        VirtualCamera& normal;
        VirtualCamera& leaderboard;
    };

    // Child indices of the GameController object.
    enum ControllerChild {
        EmissionSound = 0,
        CubeCollisionSound = 1,
        DamageSound = 2,
        MoneySpentSound = 3,
        LevelCompletedSound = 4,
        HopSound = 5
    };

    static Cameras Build(World& world);
};
