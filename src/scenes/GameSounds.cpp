#include "scenes/GameSounds.h"

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "state/ClipNames.h"

namespace {

AudioClip Pop() {
    AudioClip clip{"pop", SoundSynth::Sweep(900.f, 320.f, 0.07f, 45.f, 0.6f)};
    SoundSynth::AddNoise(clip.samples, 0.01f, 400.f, 0.25f, 0.5f);
    return clip;
}

AudioClip Thud() {
    AudioClip clip{"thud", SoundSynth::Sweep(140.f, 55.f, 0.16f, 22.f, 0.8f)};
    SoundSynth::AddNoise(clip.samples, 0.05f, 60.f, 0.35f, 0.08f);
    return clip;
}

AudioClip Damage() {
    AudioClip clip{"damage", SoundSynth::Sweep(420.f, 260.f, 0.06f, 55.f, 0.45f)};
    SoundSynth::AddNoise(clip.samples, 0.03f, 120.f, 0.3f, 0.25f);
    return clip;
}

AudioClip Click() {
    AudioClip clip{"click", SoundSynth::Sweep(2200.f, 1800.f, 0.025f, 220.f, 0.4f)};
    SoundSynth::AddNoise(clip.samples, 0.006f, 900.f, 0.3f, 0.9f);
    return clip;
}

AudioClip Tick() {
    AudioClip clip{ClipNames::wheelTick, SoundSynth::Sweep(3200.f, 2800.f, 0.02f, 300.f, 0.35f)};
    SoundSynth::AddNoise(clip.samples, 0.004f, 1500.f, 0.25f, 1.f);
    return clip;
}

AudioClip Coin() {
    AudioClip clip{"coin", SoundSynth::Silence(0.45f)};
    SoundSynth::AddBell(clip.samples, 0.f, 987.77f, 0.1f, 0.45f);    // B5
    SoundSynth::AddBell(clip.samples, 0.07f, 1318.5f, 0.38f, 0.5f);  // E6
    return clip;
}

AudioClip Jingle() {
    AudioClip clip{ClipNames::wheelWin, SoundSynth::Silence(1.f)};
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        SoundSynth::AddBell(clip.samples, 0.11f * i, notes[i], i == 3 ? 0.65f : 0.22f, 0.45f);
    SoundSynth::AddBell(clip.samples, 0.33f, 783.99f, 0.6f, 0.25f);
    return clip;
}

}  // namespace

void GameSounds::AddTo(SoundBank& sounds) {
    sounds.Add(Pop());
    sounds.Add(Thud());
    sounds.Add(Damage());
    sounds.Add(Click());
    sounds.Add(Tick());
    sounds.Add(Coin());
    sounds.Add(Jingle());
}
