#pragma once

#include <optional>
#include <string>

class World;

// What the game stands at with its services and the screens around them: the advertising
// policy's pending claim and interstitial countdown, the loading scene's bar, the leaderboard
// tutorial's step. Read-only; the outside services' own screens are read from the services.
class ServicesView {
public:
    struct Loading {
        float fill = 0;                   // the progress bar, 0 to 1
        bool nextSceneRequested = false;  // the level's scene has been asked for
    };

    explicit ServicesView(const World& world) : world(world) {}

    // What a rewarded advert shown now would pay for: kept class-wide from the last claim on.
    static std::string rewardType();
    // Whole seconds of game time before the next interstitial falls due.
    static int interstitialCountdown();
    // None outside the loading scene.
    std::optional<Loading> loading() const;
    // The leaderboard tutorial's step on show, 1 or 2; none while neither shows.
    static std::optional<int> tutorialStep();

private:
    const World& world;
};
