#include "scenes/GameSounds.h"

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace {

using Synth = SoundSynth;

// How a clip's plays share the loudspeaker: voices at once, detune (semitones either way), how
// much quieter a play may be, and the gap between plays asked for together.
struct Playback {
    int voiceLimit;
    float pitchSpread;
    float levelSpread;
    float spacing;
};

AudioClip Finish(const char* name, std::vector<float> samples, float attack, float release,
                 float peakDecibels, const Playback& playback) {
    Synth::Shape(samples, attack, release);
    Synth::Normalize(samples, peakDecibels);
    return {name,
            std::move(samples),
            playback.voiceLimit,
            playback.pitchSpread,
            playback.levelSpread,
            playback.spacing};
}

// A round "bloop" that rises: the cube spits a ball pair out. The most frequent sound of a turn,
// so it is soft, short and varies the most.
AudioClip Pop() {
    std::vector<float> samples = Synth::Silence(0.12f);
    Synth::AddGlide(samples, 0.f, 330.f, 720.f, 0.07f, 40.f, 1.f);
    Synth::AddGlide(samples, 0.f, 660.f, 1440.f, 0.07f, 60.f, 0.25f);
    return Finish(GameSounds::emission, std::move(samples), 0.006f, 0.03f, -9.f,
                  {6, 1.5f, 0.3f, 0.045f});
}

// A dull knock on wood with a muffled clink of the padlock: the ball is turned away.
AudioClip Thud() {
    std::vector<float> samples = Synth::Silence(0.16f);
    Synth::AddGlide(samples, 0.f, 170.f, 80.f, 0.12f, 35.f, 1.f);
    Synth::AddNoise(samples, 0.05f, 70.f, 0.35f, 0.08f);
    Synth::AddGlide(samples, 0.004f, 1240.f, 1240.f, 0.06f, 70.f, 0.12f);
    return Finish(GameSounds::lockedHit, std::move(samples), 0.006f, 0.03f, -10.f,
                  {6, 1.f, 0.25f, 0.035f});
}

// A crisp, dry "tok" of a block struck by a hard ball: two partials of a struck bar and a short
// scrape.
AudioClip Damage() {
    std::vector<float> samples = Synth::Silence(0.09f);
    Synth::AddGlide(samples, 0.f, 640.f, 600.f, 0.09f, 75.f, 1.f);
    Synth::AddGlide(samples, 0.f, 1760.f, 1700.f, 0.09f, 120.f, 0.45f);
    Synth::AddNoiseBand(samples, 0.f, 0.03f, 3200.f, 3.f, 160.f, 3.f);
    return Finish(GameSounds::damage, std::move(samples), 0.006f, 0.02f, -9.f,
                  {8, 2.f, 0.3f, 0.03f});
}

// A tiny high "ting": coins spilling. Hundreds may burst in a cascade, so it is the quietest and
// shortest of the bright sounds, and over before the burst is gone.
AudioClip Coin() {
    std::vector<float> samples = Synth::Silence(0.26f);
    Synth::AddBell(samples, 0.f, 2093.f, 0.24f, 0.6f);   // C7
    Synth::AddBell(samples, 0.02f, 2637.f, 0.2f, 0.4f);  // E7
    return Finish(GameSounds::coinBurst, std::move(samples), 0.005f, 0.04f, -15.f,
                  {10, 2.f, 0.35f, 0.02f});
}

// "Ka-ching": the rattle of a till drawer, then two bright bells: money well spent.
AudioClip Purchase() {
    std::vector<float> samples = Synth::Silence(0.5f);
    Synth::AddNoiseBand(samples, 0.f, 0.06f, 4200.f, 2.f, 50.f, 2.5f);
    Synth::AddBell(samples, 0.05f, 987.77f, 0.12f, 0.45f);  // B5
    Synth::AddBell(samples, 0.11f, 1318.5f, 0.38f, 0.5f);   // E6
    return Finish(GameSounds::moneySpent, std::move(samples), 0.006f, 0.05f, -6.f,
                  {3, 0.3f, 0.1f, 0.06f});
}

// The wheel's pawl snapping past a peg: a short, high click. Ticks keep time with the wheel, so
// they are never spaced apart.
AudioClip Tick() {
    std::vector<float> samples = Synth::Silence(0.035f);
    Synth::AddGlide(samples, 0.f, 2600.f, 2400.f, 0.035f, 160.f, 1.f);
    Synth::AddNoiseBand(samples, 0.f, 0.01f, 5000.f, 2.f, 300.f, 2.f);
    return Finish(GameSounds::wheelTick, std::move(samples), 0.006f, 0.012f, -12.f,
                  {4, 0.5f, 0.15f, 0.f});
}

// A bright rising arpeggio over a held chord: the wheel's prize.
AudioClip Win() {
    std::vector<float> samples = Synth::Silence(1.f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Synth::AddBell(samples, 0.1f * i, notes[i], i == 3 ? 0.8f : 0.3f, 0.45f);
    Synth::AddBell(samples, 0.3f, 659.25f, 0.65f, 0.25f);
    Synth::AddBell(samples, 0.3f, 783.99f, 0.65f, 0.25f);
    return Finish(GameSounds::wheelWin, std::move(samples), 0.005f, 0.1f, -4.f, {2, 0.f, 0.f, 0.f});
}

// A heavy iron clunk: a low knock under the clank of the padlock's body.
AudioClip LockDrop() {
    std::vector<float> samples = Synth::Silence(0.3f);
    Synth::AddGlide(samples, 0.f, 110.f, 55.f, 0.25f, 14.f, 1.f);
    Synth::AddNoise(samples, 0.08f, 40.f, 0.5f, 0.06f);
    const float partials[] = {430.f, 1130.f, 1980.f};  // inharmonic, as a struck metal body's
    for (int i = 0; i < 3; ++i)
        Synth::AddGlide(samples, 0.f, partials[i], partials[i], 0.3f, 18.f + 10.f * i, 0.3f);
    return Finish(GameSounds::lockDrop, std::move(samples), 0.006f, 0.06f, -6.f,
                  {4, 1.f, 0.2f, 0.04f});
}

// A short brass fanfare: three quick notes up to a held major chord.
AudioClip Fanfare() {
    std::vector<float> samples = Synth::Silence(1.4f);
    Synth::AddHorn(samples, 0.f, 392.f, 0.14f, 0.6f);      // G4
    Synth::AddHorn(samples, 0.15f, 523.25f, 0.14f, 0.6f);  // C5
    Synth::AddHorn(samples, 0.3f, 659.25f, 0.14f, 0.6f);   // E5
    const float chord[] = {523.25f, 659.25f, 783.99f};     // C5 E5 G5
    for (float note : chord) Synth::AddHorn(samples, 0.45f, note, 0.95f, 0.45f);
    return Finish(GameSounds::levelCompleted, std::move(samples), 0.01f, 0.08f, -3.f,
                  {1, 0.f, 0.f, 0.f});
}

// A soft, short click with a little body: a button gives way under the finger.
AudioClip Click() {
    std::vector<float> samples = Synth::Silence(0.04f);
    Synth::AddGlide(samples, 0.f, 1500.f, 1200.f, 0.04f, 120.f, 1.f);
    Synth::AddGlide(samples, 0.f, 3100.f, 3000.f, 0.04f, 220.f, 0.3f);
    return Finish(GameSounds::buttonPress, std::move(samples), 0.006f, 0.015f, -12.f,
                  {3, 0.3f, 0.1f, 0.f});
}

// A soft "thwoomp" of air: the launcher throws a ball. A rising low tone under a breath of noise,
// once a shot, so a volley is heard as its balls leave.
AudioClip Launch() {
    std::vector<float> samples = Synth::Silence(0.2f);
    Synth::AddGlide(samples, 0.f, 150.f, 430.f, 0.12f, 22.f, 1.f);
    Synth::AddNoiseBand(samples, 0.f, 0.08f, 900.f, 1.5f, 30.f, 0.6f);
    return Finish(GameSounds::launch, std::move(samples), 0.008f, 0.05f, -11.f,
                  {3, 1.f, 0.15f, 0.f});
}

// A muffled "tup": a ball lands on an open cube and hops on. The busiest sound of a cascade, so
// the quietest, with few voices at once and the widest variation.
AudioClip Hop() {
    std::vector<float> samples = Synth::Silence(0.07f);
    Synth::AddGlide(samples, 0.f, 560.f, 380.f, 0.05f, 70.f, 1.f);
    Synth::AddNoiseBand(samples, 0.f, 0.012f, 1800.f, 2.f, 200.f, 0.5f);
    return Finish(GameSounds::hop, std::move(samples), 0.006f, 0.025f, -18.f,
                  {4, 2.f, 0.4f, 0.025f});
}

// A small bright "tink" for each coin of the payout landing in the counter; they climb as the
// coins come in (TurnPitch::ForCount).
AudioClip CoinCount() {
    std::vector<float> samples = Synth::Silence(0.16f);
    Synth::AddBell(samples, 0.f, 1567.98f, 0.14f, 0.7f);  // G6
    Synth::AddBell(samples, 0.f, 3135.96f, 0.06f, 0.2f);
    return Finish(GameSounds::coinCount, std::move(samples), 0.006f, 0.04f, -13.f,
                  {6, 0.1f, 0.05f, 0.06f});
}

}  // namespace

// Made on first play: a start synthesises no sound it does not play.
void GameSounds::AddTo(SoundBank& sounds) {
    sounds.Add(emission, Pop);
    sounds.Add(lockedHit, Thud);
    sounds.Add(damage, Damage);
    sounds.Add(coinBurst, Coin);
    sounds.Add(moneySpent, Purchase);
    sounds.Add(wheelTick, Tick);
    sounds.Add(wheelWin, Win);
    sounds.Add(lockDrop, LockDrop);
    sounds.Add(levelCompleted, Fanfare);
    sounds.Add(buttonPress, Click);
    sounds.Add(launch, Launch);
    sounds.Add(hop, Hop);
    sounds.Add(coinCount, CoinCount);
}
