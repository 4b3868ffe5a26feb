/*
 * Maps the four answer words to kinds and back, and passes an answer on to the simulated adverts.
 * Parse and name must use the same spellings, so that a name which was written out can be read in
 * again.
 */
#include "app/host/AdvertAnswer.h"

#include "platform/ads/SimulatedAdvertising.h"

// The match is exact, so capitals or spaces around the word give no answer.
std::optional<AdvertAnswer> AdvertAnswer::Parse(std::string_view word) {
    if (word == "finished") return AdvertAnswer(Kind::Finished);
    if (word == "skipped") return AdvertAnswer(Kind::Skipped);
    if (word == "failed") return AdvertAnswer(Kind::Failed);
    if (word == "closed") return AdvertAnswer(Kind::Closed);
    return std::nullopt;
}

std::string_view AdvertAnswer::name() const {
    switch (kind) {
        case Kind::Finished:
            return "finished";
        case Kind::Skipped:
            return "skipped";
        case Kind::Failed:
            return "failed";
        case Kind::Closed:
            return "closed";
    }
    return "";
}

// The first three kinds answer a rewarded video; Closed goes to the interstitial instead.
bool AdvertAnswer::GiveTo(SimulatedAdvertising& ads) const {
    switch (kind) {
        case Kind::Finished:
            return ads.AnswerRewarded(RewardedResult::Finished);
        case Kind::Skipped:
            return ads.AnswerRewarded(RewardedResult::Skipped);
        case Kind::Failed:
            return ads.AnswerRewarded(RewardedResult::Failed);
        case Kind::Closed:
            return ads.CloseInterstitial();
    }
    return false;
}
