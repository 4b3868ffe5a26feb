#pragma once

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

// Plays sounds at its object. The clip is a name in its world's sound bank. With no audio system
// (headless), playing does nothing.
class AudioSource final : public Component {
public:
    std::string clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool playOnAwake = false;

    // Starts the clip from the beginning; this source's previous sound fades out.
    void Play();
    void Stop();  // the sound fades out
    bool isPlaying() const;
    // Plays a clip over whatever this source is playing, however many plays are already sounding
    // (within the clip's voice limit); volumeScale scales this source's volume.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);

    void Awake() override;
    void OnDisable() override { Stop(); }

private:
    AudioSystem::VoiceId voice = 0;
};
