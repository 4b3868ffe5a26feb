#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's sounds, synthesised in code the first time any is asked for (no sound files): "pop"
// (a cube emits), "thud" (a ball hits a locked cube), "damage" (a ball wears a cube down), "click"
// (buttons), "coin" (a chime as coins land), "tick" (the wheel passes a slot), "jingle" (a win).
class SoundBank {
public:
    // Null for a name the bank does not have.
    static const AudioClip* Find(std::string_view name);
    static std::vector<std::string_view> Names();

private:
    static const std::vector<AudioClip>& Clips();
};
