#pragma once

#include "platform/core/Component.h"

// The pause card stops time and mutes the game while it is shown.
class PausePanelController : public Component {
public:
    void OnEnable() override;
    // Sound comes back only for a player who has it switched on.
    void OnDisable() override;
};
