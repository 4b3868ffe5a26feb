#pragma once

class GameController;
class World;

// The five opponents' replay boards, one per opponent line, as the children of the board's
// leaderboardPyramids: each a seven-row pyramid where the board's stands, with a launcher of its
// own at its foot, all hidden until a replay shows one. The replays' balls share one ball parent,
// a root of its own like the board's.
class LeaderboardBoards {
public:
    // The children of each replay board.
    enum ReplayChild { Pyramid = 0, LauncherMount = 1, Padlocks = 2 };

    static void Build(World& world, GameController& controller);
};
