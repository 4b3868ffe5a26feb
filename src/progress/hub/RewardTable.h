#pragma once

#include <functional>
#include <span>
#include <string_view>

class PreferenceStore;

// What a reward can grant, as the hub gives it to the table: the saved state, and the hub's grants
// that the rows bind a type to. The table needs no more of the hub.
struct HubGrants {
    PreferenceStore& prefs;
    std::function<void()> refreshUpgrades;      // the upgrade panel shows a free level taken
    std::function<void(int level)> extraPower;  // the offer's one-turn bonus the claim recorded
    std::function<void()> spin;                 // the bonus wheel turns
    std::function<void()> row;                  // the lock the launcher remembers opens
};

// One kind of reward paid for with an advert: the claims it answers, what it reports and what it
// grants once the advert was watched.
struct RewardRow {
    // The claimed type equals the row's type, or holds it anywhere.
    enum class Match { Exactly, Anywhere };

    Match match;
    const char* type;
    const char* event;  // analytics, with the level below; none: the grant reports for itself
    int levelOffset;    // added to the saved level for the event and the grant
    void (*grant)(const HubGrants& grants, int level);

    bool Answers(std::string_view claimed) const;
};

// Every reward the hub grants. The rows are tried in order and the first that answers a claim
// decides it, so a row that matches anywhere goes after the exact ones it would shadow.
class RewardTable {
public:
    // The types the hub's own claims record; the upgrades' are in state/Upgrades, the offers' in
    // OfferTable.
    static constexpr const char* spinReward = "Spin_RW";
    static constexpr const char* openRowReward = "Open_Row_RW";

    static std::span<const RewardRow> Rows();
    // None for a claim that no row answers: it grants nothing.
    static const RewardRow* Find(std::string_view claimed,
                                 std::span<const RewardRow> rows = Rows());

private:
    static void GiveExtraPower(const HubGrants& grants, int level);
    static void GiveSpin(const HubGrants& grants, int level);
    static void GiveRow(const HubGrants& grants, int level);

    static const RewardRow rows[];
};
