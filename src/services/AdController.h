#pragma once

#include <string>

#include "platform/ads/AdvertisingService.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

// The advertising policy: when banners, interstitials and rewarded videos are shown, and how a
// rewarded result reaches the hub's GiveReward. One per run; it survives scene loads and a later
// copy destroys itself. The claims of the hub set rewardType (and rewardAmount) and then call
// ShowRewarded with the current level.
class AdController : public Component {
public:
    static inline AdController* instance = nullptr;
    static inline bool initialized = false;
    static inline int remainingInterstitialTime = 0;
    static inline bool interstatialTimerStarted = false;
    // What the pending rewarded advert pays for; kept until the next claim overwrites it.
    static inline std::string rewardType;
    static inline int rewardAmount = 0;
    static inline Tween fadeTween;

    // Set in the scene: the build's application key for the advertising service.
    std::string _appKey;

    // The interstitial count goes down by one every this many seconds of game time.
    static constexpr float interstitialTick = 1.f;
    // The no-advert image appears nearly opaque and fades out over a second.
    static constexpr float noAdsAlpha = 240.f / 255.f;
    static constexpr float noAdsFadeTime = 1.f;

    void Awake() override;
    void OnDestroy() override;

    void StartInterstitialTimer();
    static void ShowBanner();
    static void ShowInterstitial();
    static void ShowRewarded(int level);
    static void ResetInterstitialTimer();

private:
    void OnBriselAdsSdkInitializedEvent();
    void OnBriselAdsInterstitialShownEvent();
    void OnBriselAdsInterstitialDismissedEvent();
    void OnBannerLoaded();
    void RewardedAdResultCallback(RewardedResult result);
    void RewardedWatched(bool completed);
    Routine InterstitialTimer();

    void Subscribe();
    void Unsubscribe();
    // A loaded advert ends the loading scene's wait at once.
    void EndLoadingWait();
    void ShowNoAdsAvailable();
    void Report(const char* event, int level) const;
    bool NoAdsActivated() const;
    int Level() const;

    AdvertisingService* advertising = nullptr;  // the world's, found at creation; may be none
};
