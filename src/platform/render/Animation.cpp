/*
 * Play looks the clip up once and keeps the pointer, so ScaleAt only has to turn the time since
 * playedAt into progress.
 */
#include "platform/render/Animation.h"

#include "platform/World.h"

void Animation::Play(std::string clipName) {
    clip = std::move(clipName);
    playedAt = world().time.timeAsDouble();
    playing = world().animationClips.Find(clip);
}

glm::vec3 Animation::ScaleAt(double now) const {
    const double t = now - playedAt;
    if (!playing || playedAt < 0.0 || t < 0.0 || t >= playing->seconds) return glm::vec3(1.f);
    return playing->scale(static_cast<float>(t) / playing->seconds);
}
