#pragma once

#include <span>
#include <string_view>

class ButtonHandler;

// One kind of reward paid for with an advert: the claims it answers, what it reports and what it
// grants once the advert was watched.
struct RewardRow {
    // The claimed type equals the row's type, or holds it anywhere.
    enum class Match { Exactly, Anywhere };

    Match match;
    const char* type;
    const char* event;  // analytics, with the level below; none: the grant reports for itself
    int levelOffset;    // added to the saved level for the event and the grant
    void (*grant)(ButtonHandler& hub, int level);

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
    // The hub's grants, reached only through the rows.
    static void GiveExtraPower(ButtonHandler& hub, int level);
    static void GiveSpin(ButtonHandler& hub, int level);
    static void GiveRow(ButtonHandler& hub, int level);

    static const RewardRow rows[];
};
