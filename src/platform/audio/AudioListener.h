#pragma once

// The ear of a world: one master volume over every sound the world plays, applied as the sound is
// mixed, so muting silences sounds already playing. 0 mutes, 1 is full volume.
class AudioListener {
public:
    float volume = 1.f;
};
