#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A soft spark, a square piece (of something shattered), a hard-edged disc or a twinkling star
// with a white-hot core.
enum class ParticleShape { Spark, Piece, Disc, Sparkle };

// A burst of particles thrown out from its object. Play starts a new burst; the backend draws it
// from the moment it was played until `duration` has passed.
//
// Nothing is simulated frame by frame: a particle's place follows from the game time since the
// burst and its number, so a headless run replays every burst exactly, a paused game freezes
// them, and thousands of idle effects cost nothing.
class ParticleEffect final : public Component {
public:
    Color color{1.f};
    int count = 12;
    float duration = 0.4f;  // seconds from the burst until the last particle is gone
    float speed = 2.f;      // world units per second at the burst
    bool playOnAwake = false;
    float size = 0.12f;   // world units across at birth; particles shrink as they age
    float gravity = 0.f;  // world units per second², downward (shattered pieces fall)
    float spread = 1.f;   // 1: every direction; 0: straight up
    float twinkle = 0.f;  // 0: steady; 1: each particle flickers from full to nothing and back
    ParticleShape shape = ParticleShape::Spark;

    double playedAt = -1.0;  // game time of the last burst; negative before the first
    int playCount = 0;
    glm::vec3 playedFrom{0.f};  // world position of the burst

    void Awake() override;
    void Play();
    bool isPlaying() const;

    struct Particle {
        glm::vec3 position;
        float size;
        float age;         // 0 at the burst, 1 at the end of `duration`
        float brightness;  // 0..1, the opacity its twinkle leaves it
    };
    // Particle i of the current burst at a game time.
    Particle ParticleAt(int i, double now) const;
};
