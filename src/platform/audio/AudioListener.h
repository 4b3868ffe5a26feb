#pragma once

// The ear of the game: one master volume over every sound played. 0 mutes, 1 is full volume.
class AudioListener {
public:
    static inline float volume = 1.f;
};
