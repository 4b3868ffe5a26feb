/*
 * Looks a completed level up in a small table by exact match and sends an event only on a hit: 20
 * sends one, 21 none.
 */
#include "progress/LevelAttribution.h"

#include "platform/attribution/Attribution.h"

namespace {

struct Milestone {
    int completedLevel;
    const char* token;
};

constexpr Milestone milestones[] = {
    {10, "wb3kzt"}, {20, "p7rj2e"}, {30, "hx9tar"}, {40, "ce5wdn"}, {50, "gu4ylc"},
};

}  // namespace

const char* LevelAttribution::TokenFor(int completedLevel) {
    for (const Milestone& milestone : milestones)
        if (milestone.completedLevel == completedLevel) return milestone.token;
    return nullptr;
}

// Nothing here remembers what was sent, so a repeated call for a milestone sends again.
void LevelAttribution::Track(AnalyticsLog* analytics, int completedLevel) {
    if (const char* token = TokenFor(completedLevel)) Attribution(analytics).TrackEvent(token);
}
