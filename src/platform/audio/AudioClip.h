#pragma once

#include <string>
#include <vector>

// A sound in memory: mono samples in -1..1 at the mixer's rate, and how its plays share the
// loudspeaker.
struct AudioClip {
    // The rate most sound devices run at natively, so the device plays the mix as it is.
    static constexpr int sampleRate = 48000;

    std::string name;
    std::vector<float> samples;

    // Voices of this clip sounding at once; a play beyond steals the oldest play, which fades out.
    int voiceLimit = 8;
    // Each play is detuned by up to this many semitones either way, and made quieter by up to
    // this fraction (0..1), so that a run of plays does not sound like one sample repeated.
    float pitchSpread = 0.f;
    float levelSpread = 0.f;
    // Seconds between the starts of two plays: plays asked for in the same moment follow one
    // another this far apart, so each is heard, rather than sounding as one louder play.
    float spacing = 0.f;

    float seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
};
