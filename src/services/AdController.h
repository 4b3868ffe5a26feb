#pragma once

#include <string>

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

    void Awake() override;
    void OnDestroy() override;

    void StartInterstitialTimer();
    static void ShowBanner();
    static void ShowInterstitial();
    static void ShowRewarded(int level);
    static void ResetInterstitialTimer();
};
