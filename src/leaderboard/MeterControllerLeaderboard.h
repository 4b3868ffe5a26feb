#pragma once

#include "leaderboard/HeightMeter.h"

// The height meter of the replay panel: the watched opponent's height. The panel decides whether
// it shows at all.
class MeterControllerLeaderboard : public HeightMeter {
public:
    void SetMeter(int meter) { Show(meter); }
};
