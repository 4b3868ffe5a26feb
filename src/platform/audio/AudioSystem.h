#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixLimiter.h"

class AudioListener;

// The mixer and the sound device. There is one per program (one loudspeaker): audio sources find
// it through instance(). A silent one opens no device (headless runs, tests) but still counts
// what was played. Every voice is scaled by the master volume of the world that played it as it is
// mixed, so muting silences sounds already playing; a world outlives the audio system that plays
// its sounds.
//
// Nothing starts or stops with a step: a voice stopped, stolen or muted fades out over a few
// milliseconds, and the mix goes through a limiter, so many sounds at once get quieter, not
// clipped. Each clip says how many of its voices may sound at once, how far apart plays asked for
// together start, and how much each play varies in pitch and level; that variation comes from
// the mixer's own generator, never from the world's, so sounds cannot change how a game plays.
class AudioSystem {
public:
    using VoiceId = std::uint64_t;

    // A voice stopped or stolen fades out over this long, and a master volume change takes as
    // long: at full scale that is a step of 1/480 a sample, far below a click.
    static constexpr float fadeSeconds = 0.01f;
    // A play waits at most this many of its clip's spacings; plays coming faster than that
    // overlap instead, at random points of that wait.
    static constexpr int longestWaitInSpacings = 6;

    explicit AudioSystem(bool openDevice);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // The live one, or null: then sounds are simply not played.
    static AudioSystem* instance() { return live; }

    VoiceId Play(const AudioClip& clip, const AudioListener& listener, float volume,
                 float pitch = 1.f);
    // The voice fades out; it no longer counts as playing.
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    // Voices of that clip playing or waiting to start (not those fading out).
    int Sounding(const AudioClip& clip) const;

    // Opens the sound device of a silent one, once; plays made before are heard from then on.
    // A window opens it after its first frame: the device's start (and, at exit, its drain)
    // would otherwise hold the first picture back.
    void OpenDevice();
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
        std::int64_t start;  // the mixer frame the voice starts at
        double position;     // in samples of the clip
        float volume;
        float pitch;
        float master;  // the listener's volume as far as the ramp has brought it
        int fadeLeft;  // frames of its fade-out left, -1 while not fading, 0 once gone
    };
    // The mixer's own generator of the variation between plays (fixed seed).
    class Variation {
    public:
        float Next();  // uniform in -1..1

    private:
        std::uint32_t state = 0x9E3779B9u;
    };

    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Lock() const;
    void Unlock() const;
    std::int64_t StartFor(const AudioClip& clip);
    void MakeRoomFor(const AudioClip& clip);
    // Fades a voice out, or drops it at once if it has not been heard yet.
    void FadeOut(Voice& voice);
    void MixVoice(Voice& voice, float* out, int frames) const;

    static inline AudioSystem* live = nullptr;
    std::uint32_t device = 0;
    bool deviceTried = false;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    std::int64_t plays = 0;
    std::int64_t mixed = 0;  // frames mixed so far: the mixer's clock
    Variation variation;
    MixLimiter limiter;
};
