/*
 * Looks clip names up in the world's sound bank and plays them through the shared AudioSystem.
 * Play keeps the voice id for Stop and isPlaying, while PlayOneShot discards it, so Stop does not
 * reach those sounds.
 */
#include "platform/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include "platform/World.h"
#include "platform/audio/SoundBank.h"

namespace {

// An empty name is taken as no clip chosen and gives nullptr without a warning.
const AudioClip* ClipNamed(const World& world, const std::string& name) {
    const AudioClip* clip = world.sounds.Find(name);
    if (!clip && !name.empty()) spdlog::warn("No sound called \"{}\"", name);
    return clip;
}

}  // namespace

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::instance();
    if (!audio) return;
    audio->Stop(voice);
    // Cleared before the look-up, so an unknown clip does not leave the stopped voice's id behind.
    voice = 0;
    if (const AudioClip* sound = ClipNamed(world(), clip))
        voice = audio->Play(*sound, world().audioListener, volume, pitch);
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::instance();
    if (audio && voice != 0) audio->Stop(voice);
    voice = 0;
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::instance();
    return audio && voice != 0 && audio->IsPlaying(voice);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* audio = AudioSystem::instance();
    if (!audio) return;
    if (const AudioClip* sound = ClipNamed(world(), clipName))
        audio->Play(*sound, world().audioListener, volume * volumeScale, pitch);
}
