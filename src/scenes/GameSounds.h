#pragma once

#include "platform/ui/Button.h"

class SoundBank;

// The game's sounds, synthesised in code (no sound files), by the name its objects play them
// under. Every clip starts and ends at silence and peaks at most 3 dB under full scale; the
// frequent ones vary a little from play to play and are spaced when they come together.
class GameSounds {
public:
    static constexpr const char* emission = "pop";         // a cube starts emitting balls
    static constexpr const char* lockedHit = "thud";       // a ball hits a locked cube
    static constexpr const char* damage = "damage";        // a ball wears a cube down
    static constexpr const char* moneySpent = "purchase";  // an upgrade is bought
    static constexpr const char* coinBurst = "coin";       // a ball bursts into coins
    static constexpr const char* wheelTick = "tick";       // the bonus wheel enters a zone
    static constexpr const char* wheelWin = "win";         // the bonus wheel stops on a prize
    static constexpr const char* lockDrop = "lock";        // a lock lands on its row
    static constexpr const char* levelCompleted = "fanfare";
    static constexpr const char* launch = "launch";    // the launcher throws a ball
    static constexpr const char* hop = "hop";          // a ball lands on an open cube
    static constexpr const char* coinCount = "count";  // a paid coin lands in the counter
    static constexpr const char* buttonPress = Button::defaultClickSound;

    static void AddTo(SoundBank& sounds);
};
