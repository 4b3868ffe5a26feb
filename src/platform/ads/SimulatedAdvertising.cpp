/*
 * Plays the part of an advertising network with a few flags, a single advert slot and a queue of
 * events. Calls from the game or the screen change that state and at most add to the queue;
 * handlers run only inside Update, which moves the clock, settles what has come due and then
 * delivers. Until Initialize accepts a key nothing can be shown, though a request for a rewarded
 * video is still answered with Failed.
 */
#include "platform/ads/SimulatedAdvertising.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace {

constexpr std::size_t appKeyLength = 9;
// The frame clock adds up 1/60 s steps: a moment reached to within this counts as reached.
constexpr double clockTolerance = 1e-6;

bool IsLowercaseHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool SimulatedAdvertising::IsValidAppKey(std::string_view key) {
    return key.size() == appKeyLength && std::all_of(key.begin(), key.end(), IsLowercaseHex);
}

SimulatedAdvertising::SimulatedAdvertising(const Settings& settings) : settings(settings) {}

// The key comes from the build's settings file: a wrong one costs the adverts, never the game.
void SimulatedAdvertising::Initialize(std::string_view appKey) {
    // Once the service is up, further calls are ignored, whatever their key. A refused key leaves
    // it down, so a later call may still start it.
    if (started) return;
    if (!IsValidAppKey(appKey)) {
        spdlog::warn(
            "The advertising application key is not 9 lowercase hexadecimal characters: no "
            "adverts this run");
        return;
    }
    started = true;
    pending.push_back(AdvertEvent::Initialized);
}

void SimulatedAdvertising::SetRewardedResultCallback(RewardedResultCallback callback) {
    rewardedResult = std::move(callback);
}

void SimulatedAdvertising::Subscribe(AdvertEvent event, EventHandler handler) {
    // The event's value is the index, so the array in the header must have room for every
    // AdvertEvent.
    handlers[static_cast<std::size_t>(event)] = std::move(handler);
}

// The first banner takes its time to arrive; once one is there, a new request is answered at once.
void SimulatedAdvertising::LoadBanner() {
    if (!started) return;
    if (bannerLoaded) {
        pending.push_back(AdvertEvent::AdvertLoaded);
        return;
    }
    // A repeated request keeps the first one's due time instead of pushing it back.
    if (bannerLoading) return;
    bannerLoading = true;
    bannerDueAt = now + settings.bannerLoadSeconds;
}

void SimulatedAdvertising::ShowBanner() {
    if (bannerLoaded) bannerOnScreen = true;
}

// One advert at a time: nothing is ready while one is on screen.
bool SimulatedAdvertising::IsInterstitialReady() const {
    return started && settings.ready && shown == Showing::None;
}

void SimulatedAdvertising::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    Show(Showing::Interstitial);
    pending.push_back(AdvertEvent::InterstitialShown);
}

bool SimulatedAdvertising::IsRewardedVideoAvailable() const { return IsInterstitialReady(); }

void SimulatedAdvertising::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        pending.push_back(RewardedResult::Failed);
        return;
    }
    Show(Showing::Rewarded);
}

void SimulatedAdvertising::Show(Showing what) {
    shown = what;
    // The time of the last Update, so the countdown is measured in whole turns of the frame loop.
    shownAt = now;
}

void SimulatedAdvertising::Update(double realSeconds) {
    now = realSeconds;
    if (bannerLoading && now >= bannerDueAt - clockTolerance) {
        bannerLoading = false;
        bannerLoaded = true;
        pending.push_back(AdvertEvent::AdvertLoaded);
    }
    if (shown == Showing::Interstitial && settings.viewer == Viewer::Script && CountdownLeft() <= 0)
        CloseInterstitial();
    // Handlers may call back into the service and queue more events. Taking the queue out first
    // keeps this loop's list unchanged and leaves the new events for the next turn.
    std::vector<Pending> due;
    due.swap(pending);
    for (const Pending& event : due) Deliver(event);
}

void SimulatedAdvertising::Deliver(const Pending& event) {
    if (const auto* result = std::get_if<RewardedResult>(&event)) {
        if (rewardedResult) rewardedResult(*result);
        return;
    }
    const EventHandler& handler = handlers[static_cast<std::size_t>(std::get<AdvertEvent>(event))];
    // An event without a handler is dropped, not kept for a later subscriber.
    if (handler) handler();
}

bool SimulatedAdvertising::AnswerRewarded(RewardedResult result) {
    if (shown != Showing::Rewarded) return false;
    // The slot is free at once, so another advert may be shown before this result has been
    // delivered.
    shown = Showing::None;
    pending.push_back(result);
    return true;
}

bool SimulatedAdvertising::CloseInterstitial() {
    if (shown != Showing::Interstitial) return false;
    shown = Showing::None;
    pending.push_back(AdvertEvent::InterstitialDismissed);
    return true;
}

bool SimulatedAdvertising::RaiseAdvertLoaded() {
    if (!started) return false;
    // Ends a load under way, or Update would announce the same banner again when it came due.
    bannerLoading = false;
    bannerLoaded = true;
    pending.push_back(AdvertEvent::AdvertLoaded);
    return true;
}

double SimulatedAdvertising::CountdownSeconds() const {
    const bool closesItself = shown == Showing::Interstitial && settings.viewer == Viewer::Script;
    return closesItself ? scriptInterstitialSeconds : playerCountdownSeconds;
}

double SimulatedAdvertising::CountdownLeft() const {
    if (shown == Showing::None) return 0;
    // Shown at 10 with a countdown of 5, an advert has 2.5 left at 12.5 and exactly 0 from 15 on,
    // or a rounding error earlier.
    const double left = shownAt + CountdownSeconds() - now;
    return left <= clockTolerance ? 0.0 : left;
}
