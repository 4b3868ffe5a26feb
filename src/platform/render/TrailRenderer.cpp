#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/core/Transform.h"

void TrailRenderer::Update() {
    if (!world().framesDrawn) return;
    const float now = world().time.time();
    while (!recorded.empty() && now - recorded.front().time > time) recorded.pop_front();
    const glm::vec3 here = transform().position();
    if (recorded.empty() || glm::distance(recorded.back().position, here) >= minVertexDistance)
        recorded.push_back({here, now});
}

std::vector<TrailRenderer::StreakPoint> TrailRenderer::Streak(const glm::vec3& head,
                                                              float now) const {
    std::vector<StreakPoint> streak;
    if (recorded.empty() || time <= 0.f) return streak;
    const auto fadeAt = [&](float age, float length) {
        const float byAge = age / time;
        const float byLength = maxLength > 0.f ? length / maxLength : 0.f;
        return std::clamp(std::max(byAge, byLength), 0.f, 1.f);
    };
    streak.push_back({head, 0.f});
    float length = 0.f;
    for (std::size_t newest = recorded.size(); newest-- > 0;) {
        const TrailPoints::Point* p = &recorded[newest];
        const glm::vec3 from = streak.back().position;
        const float step = glm::distance(from, p->position);
        if (step <= 0.f) continue;
        // The last piece is cut where the length runs out, so the tail ends exactly there.
        if (maxLength > 0.f && length + step > maxLength) {
            const float part = (maxLength - length) / step;
            streak.push_back({from + (p->position - from) * part, 1.f});
            break;
        }
        length += step;
        streak.push_back({p->position, fadeAt(now - p->time, length)});
        if (streak.back().fade >= 1.f) break;
    }
    // A fade that runs backwards (an old point nearer the head than its length says) would fold
    // the taper; keep it rising from head to tail.
    for (std::size_t i = 1; i < streak.size(); ++i)
        streak[i].fade = std::max(streak[i].fade, streak[i - 1].fade);
    return streak;
}
