#pragma once

#include <optional>
#include <string>

#include "platform/ui/Operation.h"

class ButtonHandler;

// What a player sees of the bonus wheel of the hub loaded now: the wheel and where it stands,
// whether it spins, the zone lit, the multiplier won and the card that shows it. Read-only: the
// tools act through a Finger. Taken afresh each time it is read.
class WheelView {
public:
    struct Wheel {
        float angle = 0.f;        // about its facing axis, 0..360
        std::optional<int> zone;  // the zone lit, nothing for none
        bool spinning = false;
        std::string result;  // the multiplier on the result card ("X2"), empty before a spin
        // Its decline button is shown and a tap would reach it: no spin runs.
        bool declinable = false;
    };

    // The wheel's buttons and the result card's, bound as the game binds them.
    static const Operation spin;
    static const Operation decline;
    static const Operation claimResult;

    WheelView();

    // The wheel's panel is on screen.
    bool shown() const;
    // The result card is on screen.
    bool resultShown() const;
    // Nothing while the hub has no wheel.
    std::optional<Wheel> wheel() const;

private:
    const ButtonHandler* hub;
};
