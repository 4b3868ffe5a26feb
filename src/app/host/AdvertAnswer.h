#pragma once

#include <optional>
#include <string_view>

class SimulatedAdvertising;

// An answer to the advert on screen, as the driver's `ad` command and a replay file name it: a
// rewarded video finished, skipped or failed, or an interstitial closed.
class AdvertAnswer {
public:
    static constexpr const char* words = "finished, skipped, failed or closed";

    // None for a word that is not an answer.
    static std::optional<AdvertAnswer> Parse(std::string_view word);

    std::string_view name() const;
    bool answersRewarded() const { return kind != Kind::Closed; }
    // False, with nothing changed, when no advert that this answers is showing.
    bool GiveTo(SimulatedAdvertising& ads) const;

private:
    enum class Kind { Finished, Skipped, Failed, Closed };
    explicit AdvertAnswer(Kind kind) : kind(kind) {}

    Kind kind;
};
