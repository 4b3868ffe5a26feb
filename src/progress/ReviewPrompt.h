#pragma once

class PreferenceStore;
class Prefab;
class World;

// The store review prompt, asked for once per installation: when the counter the mode goes by
// ("LaunchCount" in level mode, "Level" in endless mode) reaches rate_us_level. The key is saved
// before the prompt is cloned, so a prompt whose request fails is not asked for again.
class ReviewPrompt {
public:
    ReviewPrompt(World& world, PreferenceStore& prefs, const Prefab& reviewManager)
        : world(world), prefs(prefs), reviewManager(reviewManager) {}

    // A counter of 0 never qualifies. Returns whether the prompt was cloned.
    bool OfferAt(int counter);

private:
    World& world;
    PreferenceStore& prefs;
    const Prefab& reviewManager;
};
