#pragma once

#include "platform/core/Component.h"

// The coin burst a bottom ball leaves behind (and the sparkle of a gift box). Once shown it plays
// its burst and then removes itself, so a long session does not pile up one spent effect per coin.
class CoinBurstController : public Component {
public:
    void Start() override;

private:
    Routine RemoveWhenSpent();
};
