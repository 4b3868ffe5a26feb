#pragma once

#include "platform/core/Component.h"

// One row of the visible pyramid. Its place among the pyramid's children is the row index; the
// real row it shows drives its colour and powers.
class RowController : public Component {
public:
    int realRowNumber = 0;  // 1-based row of the ever taller endless pyramid shown here
    bool shaking = false;   // its landing punch runs: locks landing together shake it once
    bool vibrated = false;  // the device buzzes once per row and turn, on its first hit

    void Vibrate();
    void ResetVibration();
};
