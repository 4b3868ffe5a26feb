#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/render/sdl/SdlSubsystem.h"

namespace {

constexpr int fadeFrames = static_cast<int>(AudioSystem::fadeSeconds * AudioClip::sampleRate);

std::int64_t Frames(float seconds) {
    return static_cast<std::int64_t>(std::lround(seconds * AudioClip::sampleRate));
}

// While it lives, what is written to standard error goes to a scratch file instead. The audio
// library of a machine without a sound card writes a screen of its own errors as the device is
// probed; the game says "No sound" in one line, and hands on whatever else was written.
class HeldStandardError {
public:
    HeldStandardError() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        scratch = std::tmpfile();
        if (saved < 0 || !scratch || dup2(fileno(scratch), STDERR_FILENO) < 0) Restore();
    }
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;
    ~HeldStandardError() { Release(false); }

    // Standard error is back; the held text is written to it, without the audio library's own
    // lines when the device failed (the game's warning says it).
    void Release(bool deviceFailed) {
        if (saved < 0) return;
        std::fflush(stderr);
        Restore();
        if (!scratch) return;
        std::string held;
        std::rewind(scratch);
        char buffer[512];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, scratch)) > 0;)
            held.append(buffer, got);
        std::fclose(scratch);
        scratch = nullptr;
        std::istringstream lines(held);
        for (std::string line; std::getline(lines, line);)
            if (!deviceFailed || line.rfind("ALSA lib ", 0) != 0)
                std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

private:
    void Restore() {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
        saved = -1;
    }

    int saved = -1;
    std::FILE* scratch = nullptr;
};

}  // namespace

// A 32-bit xorshift: fast, and the same numbers on every standard library.
float AudioSystem::Variation::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
}

AudioSystem::AudioSystem(bool openDevice) {
    if (live) spdlog::warn("A second audio system was made; the newest one plays the sounds");
    live = this;
    if (openDevice) OpenDevice();
}

void AudioSystem::OpenDevice() {
    // One attempt: a machine with no sound card fails every time, and each try (the audio driver
    // probing its cards) costs a frame tens of milliseconds.
    if (deviceTried) return;
    deviceTried = true;
    HeldStandardError held;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        held.Release(true);
        spdlog::warn("No sound: {}", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 11 ms: a tap's click must not lag behind the tap
    wanted.callback = &AudioSystem::Callback;
    wanted.userdata = this;
    const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    held.Release(opened == 0);
    if (opened == 0) {
        spdlog::warn("No sound: {}", SDL_GetError());
        ReleaseSdlSubsystem(SDL_INIT_AUDIO);
        return;
    }
    device = opened;
    SDL_PauseAudioDevice(device, 0);
}

AudioSystem::~AudioSystem() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        ReleaseSdlSubsystem(SDL_INIT_AUDIO);
    }
    if (live == this) live = nullptr;
}

void AudioSystem::Lock() const {
    if (device != 0) SDL_LockAudioDevice(device);
}

void AudioSystem::Unlock() const {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

AudioSystem::VoiceId AudioSystem::Play(const AudioClip& clip, const AudioListener& listener,
                                       float volume, float pitch) {
    ++plays;
    if (clip.samples.size() < 2 || volume <= 0.f) return 0;
    Lock();
    MakeRoomFor(clip);
    const float detune = std::exp2(clip.pitchSpread * variation.Next() / 12.f);
    const float level = 1.f - clip.levelSpread * (0.5f + 0.5f * variation.Next());
    const VoiceId id = nextId++;
    voices.push_back({id, &clip, &listener, StartFor(clip), 0.0, volume * level,
                      std::max(0.05f, pitch * detune), std::clamp(listener.volume, 0.f, 1.f), -1});
    Unlock();
    return id;
}

// Each play waits its clip's spacing after the latest start of that clip, so that plays asked
// for together are heard one by one; a queue longer than the longest wait is not kept up.
std::int64_t AudioSystem::StartFor(const AudioClip& clip) {
    const std::int64_t spacing = Frames(clip.spacing);
    if (spacing <= 0) return mixed;
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    for (const Voice& voice : voices)
        if (voice.clip == &clip && voice.fadeLeft < 0) latest = std::max(latest, voice.start);
    if (latest == std::numeric_limits<std::int64_t>::min()) return mixed;
    const std::int64_t longestWait = longestWaitInSpacings * spacing;
    const std::int64_t start = std::max(mixed, latest + spacing);
    if (start - mixed <= longestWait) return start;
    const float share = 0.5f + 0.5f * variation.Next();
    return mixed + static_cast<std::int64_t>(share * static_cast<float>(longestWait));
}

void AudioSystem::MakeRoomFor(const AudioClip& clip) {
    auto sounding = [&clip](const Voice& voice) {
        return voice.clip == &clip && voice.fadeLeft < 0;
    };
    auto count = std::count_if(voices.begin(), voices.end(), sounding);
    for (; count >= std::max(1, clip.voiceLimit); --count) {
        Voice* oldest = nullptr;
        for (Voice& voice : voices)
            if (sounding(voice) && (!oldest || voice.id < oldest->id)) oldest = &voice;
        FadeOut(*oldest);
    }
    std::erase_if(voices, [](const Voice& v) { return v.fadeLeft == 0; });
}

// A voice not heard yet has nothing to fade: it goes at once (a silent mixer never hears any, so
// it keeps no more voices than the clips allow).
void AudioSystem::FadeOut(Voice& voice) {
    if (voice.fadeLeft >= 0) return;
    voice.fadeLeft = voice.position > 0.0 ? fadeFrames : 0;
}

void AudioSystem::Stop(VoiceId voice) {
    Lock();
    for (Voice& v : voices)
        if (v.id == voice) FadeOut(v);
    std::erase_if(voices, [](const Voice& v) { return v.fadeLeft == 0; });
    Unlock();
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    Lock();
    const bool playing = std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) {
        return v.id == voice && v.fadeLeft < 0;
    });
    Unlock();
    return playing;
}

int AudioSystem::Sounding(const AudioClip& clip) const {
    Lock();
    const auto count = std::count_if(voices.begin(), voices.end(), [&clip](const Voice& v) {
        return v.clip == &clip && v.fadeLeft < 0;
    });
    Unlock();
    return static_cast<int>(count);
}

// A voice that ends is marked gone (fadeLeft 0) for Mix to drop.
void AudioSystem::MixVoice(Voice& voice, float* out, int frames) const {
    const std::vector<float>& samples = voice.clip->samples;
    const float target = std::clamp(voice.listener->volume, 0.f, 1.f);
    const float rampStep = 1.f / static_cast<float>(fadeFrames);
    const auto first = static_cast<int>(std::clamp<std::int64_t>(voice.start - mixed, 0, frames));
    for (int i = first; i < frames && voice.fadeLeft != 0; ++i) {
        const auto at = static_cast<std::size_t>(voice.position);
        if (at + 1 >= samples.size()) {
            voice.fadeLeft = 0;
            return;
        }
        const float frac = static_cast<float>(voice.position - static_cast<double>(at));
        const float value = samples[at] + (samples[at + 1] - samples[at]) * frac;
        voice.master += std::clamp(target - voice.master, -rampStep, rampStep);
        float gain = voice.volume * voice.master;
        if (voice.fadeLeft > 0) gain *= static_cast<float>(voice.fadeLeft--) / fadeFrames;
        out[i] += value * gain;
        voice.position += voice.pitch;
    }
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.f);
    for (Voice& voice : voices) MixVoice(voice, out, frames);
    std::erase_if(voices, [](const Voice& v) { return v.fadeLeft == 0; });
    limiter.Process(out, frames);
    mixed += frames;
}

void AudioSystem::Callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<AudioSystem*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}
