#pragma once

class SoundBank;

// The game's sounds, synthesised in code (no sound files): "pop" (a cube emits), "thud" (a ball
// hits a locked cube), "damage" (a ball wears a cube down), "click" (buttons), "coin" (a chime as
// coins land), "tick" (the wheel passes a slot), "jingle" (a win).
class GameSounds {
public:
    static void AddTo(SoundBank& sounds);
};
