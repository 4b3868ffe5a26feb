#pragma once

#include <functional>
#include <string_view>

// How a rewarded video ended. Failed means it could not play or broke off without the player's
// doing; skipped means the player left before the end; finished means it was watched to the end.
enum class RewardedResult { Failed, Skipped, Finished };

// What the service reports besides the rewarded result.
enum class AdvertEvent {
    Initialized,            // the service is up: banners may be loaded now
    InterstitialShown,      // an interstitial covers the screen...
    InterstitialDismissed,  // ...and is gone again
    AdvertLoaded,           // a banner is ready to be shown
};

// The advertising service: banners, interstitials shown between plays, and rewarded videos that
// pay for something. The game's advertising policy decides when; the service decides how they look
// and whether one is ready.
//
// Rules for the caller: every handler and the rewarded result run on the main thread, from the
// frame loop, never inside the call that caused them (ShowInterstitial returns before
// InterstitialShown arrives). The service has one listener: a second subscription to an event
// replaces the first, and an empty handler (or callback) unsubscribes, which a listener must do
// before it goes away.
class AdvertisingService {
public:
    using EventHandler = std::function<void()>;
    using RewardedResultCallback = std::function<void(RewardedResult)>;

    virtual ~AdvertisingService() = default;

    // Starts the service with the build's application key; Initialized follows once it is up.
    // A key the service does not accept means no adverts this run.
    virtual void Initialize(std::string_view appKey) = 0;
    // Called once for every rewarded video shown.
    virtual void SetRewardedResultCallback(RewardedResultCallback callback) = 0;
    virtual void Subscribe(AdvertEvent event, EventHandler handler) = 0;

    // AdvertLoaded follows when a banner is ready.
    virtual void LoadBanner() = 0;
    // Shows the loaded banner; without one it does nothing.
    virtual void ShowBanner() = 0;

    virtual bool IsInterstitialReady() const = 0;
    // InterstitialShown follows, and later InterstitialDismissed. Without one ready it does
    // nothing.
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // The rewarded result follows once the video ends; a video that cannot play reports Failed.
    virtual void ShowRewardedVideo() = 0;
};
