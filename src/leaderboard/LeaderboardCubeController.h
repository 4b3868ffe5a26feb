#pragma once

#include "board/CubeController.h"

// A cube of a replay board: the board's cube, emitting the replay's balls into its replay's ball
// parent, so that each replay waits for its own balls alone (the board's ball parent keeps the
// board's waiting ball while a replay runs). Its rows are plain: nothing of a replay buzzes. Its
// pairs leave the pyramid from the replay's own last row.
class LeaderboardCubeController : public CubeController {
public:
    void Awake() override;

protected:
    int BottomRowIndex() const override;
};
