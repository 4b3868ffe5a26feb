#pragma once

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ads/AdvertisingService.h"

// The advertising service of a machine without an advertising network: adverts are placeholders
// that play for a while and are ended by whoever watches them. Everything runs on the clock the
// frame loop hands to Update (the world's real time), so a headless run is as repeatable as the
// rest of the game. What it looks like on screen is AdvertScreen's.
class SimulatedAdvertising : public AdvertisingService {
public:
    // Who ends an advert.
    enum class Viewer {
        // A player at the window: an interstitial waits for its close button, which opens once
        // the countdown is over, and a rewarded video for its finish or skip button.
        Player,
        // A script: nobody looks, so an interstitial closes itself once its countdown is over; a
        // rewarded video waits for the driver's answer.
        Script,
    };
    enum class Showing { None, Interstitial, Rewarded };

    struct Settings {
        double bannerLoadSeconds = 2;  // real time the first banner takes to load
        bool ready = true;             // whether interstitials and rewarded videos are at hand
        Viewer viewer = Viewer::Script;
    };

    // The countdown of an advert: how long it plays before it may be closed or finished.
    static constexpr double playerCountdownSeconds = 5;
    // A script's interstitial closes itself this long after it appeared.
    static constexpr double scriptInterstitialSeconds = 2;

    // What this network takes for an application key: 9 lowercase hexadecimal characters.
    static bool IsValidAppKey(std::string_view key);

    explicit SimulatedAdvertising(const Settings& settings);

    void Initialize(std::string_view appKey) override;
    void SetRewardedResultCallback(RewardedResultCallback callback) override;
    void Subscribe(AdvertEvent event, EventHandler handler) override;
    void LoadBanner() override;
    void ShowBanner() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    // The frame loop's turn: the clock moves on to realSeconds (real time since the run began),
    // what is due happens, and the events waiting since the last turn are delivered. Events that
    // their handlers cause wait for the next turn.
    void Update(double realSeconds);

    // The answers of whoever watches: false, with nothing changed, when no such advert shows.
    bool AnswerRewarded(RewardedResult result);
    bool CloseInterstitial();
    // Interstitials and rewarded videos become available or not from now on.
    void SetReady(bool ready) { settings.ready = ready; }
    // A banner has loaded at this moment: AdvertLoaded goes out at the next turn. False when the
    // service never came up (a bad key).
    bool RaiseAdvertLoaded();

    bool initialized() const { return started; }
    bool ready() const { return settings.ready; }
    Viewer viewer() const { return settings.viewer; }
    Showing showing() const { return shown; }
    bool bannerShown() const { return bannerOnScreen; }
    // Seconds left until the advert on screen may be closed or finished (or closes itself); 0
    // when nothing shows.
    double CountdownLeft() const;

private:
    using Pending = std::variant<AdvertEvent, RewardedResult>;

    void Show(Showing what);
    void Deliver(const Pending& pending);
    double CountdownSeconds() const;

    Settings settings;
    std::array<EventHandler, 4> handlers;  // by AdvertEvent
    RewardedResultCallback rewardedResult;
    std::vector<Pending> pending;
    double now = 0;
    bool started = false;
    bool bannerLoaded = false;
    bool bannerLoading = false;
    double bannerDueAt = 0;
    bool bannerOnScreen = false;
    Showing shown = Showing::None;
    double shownAt = 0;
};
