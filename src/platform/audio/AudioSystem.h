#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

class AudioListener;

// The mixer and the sound device. There is one per program (one loudspeaker): audio sources find
// it through instance(). A silent one opens no device (headless runs, tests) but still counts
// what was played. Every voice is scaled by the master volume of the world that played it as it is
// mixed, so muting silences sounds already playing; a world outlives the audio system that plays
// its sounds.
class AudioSystem {
public:
    using VoiceId = std::uint64_t;

    explicit AudioSystem(bool openDevice);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // The live one, or null: then sounds are simply not played.
    static AudioSystem* instance() { return live; }

    VoiceId Play(const AudioClip& clip, const AudioListener& listener, float volume,
                 float pitch = 1.f);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;

    bool hasDevice() const { return device != 0; }
    std::int64_t playCount() const { return plays; }

    // Mixes the next frames of every voice into out (mono), advancing them. The device calls it;
    // tests call it to hear a silent mixer.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        const AudioListener* listener;
        double position;
        float volume;
        float pitch;
    };
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Lock() const;
    void Unlock() const;

    static inline AudioSystem* live = nullptr;
    std::uint32_t device = 0;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    std::int64_t plays = 0;
};
