#include "services/AdController.h"

#include "platform/SingleInstance.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "progress/ButtonHandler.h"
#include "services/LevelController.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/LevelScenes.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void AdController::Awake() {
    if (!BecomeSingleInstance(instance, *this)) return;
    initialized = false;
    advertising = world().services.ads;
    if (advertising) {
        advertising->Initialize(_appKey);
        Subscribe();
    }
    interstatialTimerStarted = false;
    remainingInterstitialTime = RemoteVariables::interstitialWaitTime;
}

void AdController::OnDestroy() {
    if (instance != this) return;
    Unsubscribe();
    instance = nullptr;
}

void AdController::Subscribe() {
    advertising->SetRewardedResultCallback(
        [this](RewardedResult result) { RewardedAdResultCallback(result); });
    advertising->Subscribe(AdvertEvent::Initialized, [this] { OnBriselAdsSdkInitializedEvent(); });
    advertising->Subscribe(AdvertEvent::InterstitialShown,
                           [this] { OnBriselAdsInterstitialShownEvent(); });
    advertising->Subscribe(AdvertEvent::InterstitialDismissed,
                           [this] { OnBriselAdsInterstitialDismissedEvent(); });
    advertising->Subscribe(AdvertEvent::AdvertLoaded, [this] { OnBannerLoaded(); });
}

// The service outlives the policy; it must not call into it once it is gone.
void AdController::Unsubscribe() {
    if (!advertising) return;
    advertising->SetRewardedResultCallback({});
    for (AdvertEvent event : {AdvertEvent::Initialized, AdvertEvent::InterstitialShown,
                              AdvertEvent::InterstitialDismissed, AdvertEvent::AdvertLoaded})
        advertising->Subscribe(event, {});
}

void AdController::OnBriselAdsSdkInitializedEvent() {
    initialized = true;
    advertising->LoadBanner();
}

void AdController::OnBannerLoaded() {
    EndLoadingWait();
    if (!NoAdsActivated()) ShowBanner();
}

// Only the loading scene has a wait to end, and only once it carries its controller.
void AdController::EndLoadingWait() {
    if (world().scenes.activeScene().name != LevelScenes::loadingScene) return;
    GameObject* loading = world().FindWithTag(LevelController::tag);
    if (auto* controller = loading ? loading->GetComponent<LevelController>() : nullptr)
        controller->StopLoadRoutine();
}

void AdController::OnBriselAdsInterstitialShownEvent() { world().time.timeScale = 0.f; }

void AdController::OnBriselAdsInterstitialDismissedEvent() {
    world().time.timeScale = 1.f;
    if (ButtonHandler::instance) ButtonHandler::instance->ResumeGame();
    Report(Events::interstitialCompleted, Level());
}

void AdController::StartInterstitialTimer() {
    if (!NoAdsActivated()) StartCoroutine(InterstitialTimer());
    interstatialTimerStarted = true;
}

// Counts in game time, so it stands still while the game is stopped: during an interstitial, on
// the bonus wheel, in the pause panel.
Routine AdController::InterstitialTimer() {
    remainingInterstitialTime = RemoteVariables::interstitialWaitTime;
    for (;;) {
        if (remainingInterstitialTime <= 0) ShowInterstitial();
        co_await WaitForSeconds(interstitialTick);
        remainingInterstitialTime = AddClamped(remainingInterstitialTime, -1);
    }
}

void AdController::ShowBanner() {
    if (instance && instance->advertising) instance->advertising->ShowBanner();
}

// A due interstitial that is not ready is skipped: the next one is due a full wait later.
void AdController::ShowInterstitial() {
    if (!instance || instance->NoAdsActivated()) return;
    AdvertisingService* ads = instance->advertising;
    const int level = instance->Level();
    if (ads && ads->IsInterstitialReady() && level >= RemoteVariables::interstitial_start_level) {
        instance->Report(Events::interstitialShown, level);
        ads->ShowInterstitial();
    }
    ResetInterstitialTimer();
}

void AdController::ResetInterstitialTimer() {
    remainingInterstitialTime = RemoteVariables::interstitialWaitTime;
}

// The request is reported before anyone knows whether a video is there to show.
void AdController::ShowRewarded(int level) {
    if (!instance) return;
    instance->Report(Events::rewardedShown, AddClamped(level, -1));
    AdvertisingService* ads = instance->advertising;
    if (ads && ads->IsRewardedVideoAvailable()) {
        ads->ShowRewardedVideo();
        return;
    }
    instance->ShowNoAdsAvailable();
}

// No video: the no-advert image flashes and fades, and nothing is granted. A second request
// starts the flash over.
void AdController::ShowNoAdsAvailable() {
    GameObject* object =
        ButtonHandler::instance ? ButtonHandler::instance->noAdsAvailableObject : nullptr;
    auto* image = object ? object->GetComponent<Image>() : nullptr;
    if (!image) return;
    fadeTween.Kill();
    object->SetActive(true);
    image->color = Color{1.f, 1.f, 1.f, noAdsAlpha};
    Handle<GameObject> shown = object->handle();
    fadeTween = object->world()
                    .tweens.Fade(*image, 0.f, noAdsFadeTime)
                    .SetEase(Ease::Linear)
                    .OnComplete([shown] {
                        if (shown) shown->SetActive(false);
                    });
}

// A failed video still pays: the player did nothing wrong.
void AdController::RewardedAdResultCallback(RewardedResult result) {
    switch (result) {
        case RewardedResult::Failed:
            RewardedWatched(true);
            return;
        case RewardedResult::Skipped:
            RewardedWatched(false);
            return;
        case RewardedResult::Finished:
            Report(Events::rewardedCompleted, Level());
            RewardedWatched(true);
            return;
    }
}

// No interstitial follows right after a rewarded advert.
void AdController::RewardedWatched(bool completed) {
    ResetInterstitialTimer();
    if (ButtonHandler::instance) ButtonHandler::instance->GiveReward(completed);
}

void AdController::Report(const char* event, int level) const {
    if (AnalyticsLog* analytics = world().services.analytics) analytics->Event(event, level);
}

bool AdController::NoAdsActivated() const {
    const PreferenceStore* prefs = world().services.prefs;
    return prefs && prefs->GetBool(PrefKeys::noAdsActivated);
}

int AdController::Level() const {
    const PreferenceStore* prefs = world().services.prefs;
    return prefs ? prefs->GetInt(PrefKeys::level) : 0;
}
