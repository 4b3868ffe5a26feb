#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/render/sdl/SdlSubsystem.h"

AudioSystem::AudioSystem(bool openDevice) {
    if (live) spdlog::warn("A second audio system was made; the newest one plays the sounds");
    live = this;
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("No sound: {}", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 12 ms: a tap's pop must not lag behind the tap
    wanted.callback = &AudioSystem::Callback;
    wanted.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        spdlog::warn("No sound: {}", SDL_GetError());
        ReleaseSdlSubsystem(SDL_INIT_AUDIO);
        return;
    }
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
    if (clip.samples.empty() || volume <= 0.f) return 0;
    Lock();
    const VoiceId id = nextId++;
    voices.push_back({id, &clip, &listener, 0.0, volume, std::max(0.05f, pitch)});
    Unlock();
    return id;
}

void AudioSystem::Stop(VoiceId voice) {
    Lock();
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
    Unlock();
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    Lock();
    const bool playing = std::any_of(voices.begin(), voices.end(),
                                     [voice](const Voice& v) { return v.id == voice; });
    Unlock();
    return playing;
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.f);
    for (Voice& voice : voices) {
        const float master = std::clamp(voice.listener->volume, 0.f, 1.f);
        const std::vector<float>& samples = voice.clip->samples;
        for (int i = 0; i < frames; ++i) {
            const auto at = static_cast<std::size_t>(voice.position);
            if (at + 1 >= samples.size()) break;
            const float frac = static_cast<float>(voice.position - static_cast<double>(at));
            out[i] +=
                (samples[at] + (samples[at + 1] - samples[at]) * frac) * voice.volume * master;
            voice.position += voice.pitch;
        }
    }
    std::erase_if(voices, [](const Voice& v) { return v.position + 1 >= v.clip->samples.size(); });
    // Many pops at once must saturate softly, never wrap into noise.
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

void AudioSystem::Callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<AudioSystem*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}
