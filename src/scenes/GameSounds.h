#pragma once

class SoundBank;

// The game's sounds, synthesised in code (no sound files): "pop" (a cube emits), "thud" (a ball
// hits a locked cube), "damage" (a ball wears a cube down), "click" (buttons), "coin" (a chime as
// coins land), and the bonus wheel's tick as it enters a zone and its win as it stops
// (ClipNames::wheelTick, ClipNames::wheelWin).
class GameSounds {
public:
    static void AddTo(SoundBank& sounds);
};
