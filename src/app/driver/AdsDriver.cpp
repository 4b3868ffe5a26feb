/*
 * Registers two commands and one state field with the test driver, all working on the same
 * simulated advertising service. A command checks its words first, then acts on the service, and
 * reports a refusal by throwing the driver's error. The lambdas hold the service, and for `ad` the
 * driver too, by reference, so both must outlive the registered commands.
 */
#include "app/driver/AdsDriver.h"

#include <string>

#include "app/driver/TestDriver.h"
#include "app/host/AdvertAnswer.h"
#include "platform/ads/SimulatedAdvertising.h"
#include "platform/files/OutsideText.h"
#include "probe/ServicesView.h"

namespace {

using Showing = SimulatedAdvertising::Showing;

const char* const adUsage = "ad finished|skipped|failed | ad closed";
const char* const adsUsage = "ads ready|unready|loaded";

TestDriver::Reply ShowingName(Showing showing) {
    switch (showing) {
        case Showing::Interstitial:
            return "interstitial";
        case Showing::Rewarded:
            return "rewarded";
        case Showing::None:
            break;
    }
    return nullptr;
}

// Why an answer found nothing to answer, with the answer that would have fitted.
std::string NothingToAnswer(const AdvertAnswer& answer, Showing showing) {
    // "closed" given while a rewarded advert shows yields "no interstitial is showing (a rewarded
    // advert is: ad finished, skipped or failed)"; with nothing on screen the first half stands
    // alone.
    const std::string wanted =
        answer.answersRewarded() ? "no rewarded advert is showing" : "no interstitial is showing";
    if (showing == Showing::Interstitial) return wanted + " (an interstitial is: ad closed)";
    if (showing == Showing::Rewarded)
        return wanted + " (a rewarded advert is: ad finished, skipped or failed)";
    return wanted;
}

}  // namespace

void AddAdsToDriver(TestDriver& driver, SimulatedAdvertising& ads) {
    driver.AddCommand("ad", adUsage, [&driver, &ads](const TestDriver::Arguments& a) {
        if (a.words.size() != 1) throw TestDriver::Error(std::string("usage: ") + adUsage);
        const std::optional<AdvertAnswer> answer = AdvertAnswer::Parse(a.words[0]);
        if (!answer)
            throw TestDriver::Error("an advert is answered " + std::string(AdvertAnswer::words) +
                                    ", not " + OutsideText::Quoted(a.words[0]));
        // Read before the answer is given, so that a refusal describes the screen as the answer
        // met it.
        const Showing showing = ads.showing();
        if (!answer->GiveTo(ads)) throw TestDriver::Error(NothingToAnswer(*answer, showing));
        // Reached only once the service has taken the answer, so a refused one is not reported to
        // the listener. The listener is optional and is looked up at each answer, so it may be set
        // after the command is registered.
        if (driver.advertAnswered) driver.advertAnswered(answer->name());
        return TestDriver::Reply{{"ok", true}};
    });
    driver.AddCommand("ads", adsUsage, [&ads](const TestDriver::Arguments& a) {
        if (a.words.size() != 1) throw TestDriver::Error(std::string("usage: ") + adsUsage);
        const std::string& word = a.words[0];
        if (word == "ready" || word == "unready") {
            ads.SetReady(word == "ready");
        } else if (word != "loaded") {
            // Unknown words stop here, which leaves "loaded" as the only word that reaches the
            // branch below, where the load is raised as part of the condition itself.
            throw TestDriver::Error(std::string("usage: ") + adsUsage);
        } else if (!ads.RaiseAdvertLoaded()) {
            throw TestDriver::Error(
                "the advertising service is not initialised: it refused the application key");
        }
        return TestDriver::Reply{{"ok", true}};
    });
    driver.AddStateField([&ads](TestDriver::Reply& state) {
        // With no advert up, "showing" is null rather than a string.
        state["ad"] = {{"showing", ShowingName(ads.showing())},
                       {"rewardType", ServicesView::rewardType()},
                       {"remainingInterstitialTime", ServicesView::interstitialCountdown()},
                       {"banner", ads.bannerShown()}};
    });
}
