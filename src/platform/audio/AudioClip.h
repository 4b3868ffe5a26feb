#pragma once

#include <string>
#include <vector>

// A sound in memory: mono samples in -1..1 at the mixer's rate.
struct AudioClip {
    static constexpr int sampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    float seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
};
