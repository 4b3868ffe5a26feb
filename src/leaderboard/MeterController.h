#pragma once

#include "leaderboard/HeightMeter.h"

// The player's own height meter. It shows the height each time it is shown; a growth while it
// shows waits for the next showing. Without the remote "use_meter" it hides itself.
class MeterController : public HeightMeter {
public:
    void OnEnable() override;
    void Start() override;

private:
    void SetMeter();
};
