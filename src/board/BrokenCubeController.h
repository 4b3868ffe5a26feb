#pragma once

#include "platform/core/Component.h"

// The pieces of a shattered cube: shown when the cube breaks, they linger for a moment, then
// shrink away and are destroyed. The emptied holder stays.
class BrokenCubeController : public Component {
public:
    static constexpr float lingerTime = 0.5f;
    static constexpr float shrinkTime = 0.5f;
    // After the pieces are gone, so that their last shrink has ended in any case.
    static constexpr float holderGraceTime = 0.1f;

    void OnEnable() override;

private:
    Routine DestroyParts();
};
