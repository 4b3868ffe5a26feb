#pragma once

#include "platform/core/Component.h"

// The moment an endless pyramid is complete: a banner over the board ("PYRAMID COMPLETE", the
// rows it grows by) that swells in with the level fanfare and goes after a while. Its object
// carries the fanfare's audio source; it is hidden until shown.
class CompletionBanner : public Component {
public:
    static constexpr float shownSeconds = 1.8f;
    static constexpr float punch = 0.25f;

    void Show();

private:
    Routine HideLater();
};
