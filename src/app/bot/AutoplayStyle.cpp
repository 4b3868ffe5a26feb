/*
 * Gives each bot style a text name, reads such a name back, and deals styles out by seed. One
 * table of spending names feeds both the naming and the list of styles, and parsing compares the
 * text with the names of the listed styles, so a new table row is named, parsed and dealt alike.
 */
#include "app/bot/AutoplayStyle.h"

#include <iterator>

namespace {

struct SpendingName {
    AutoplayStyle::Spending spending;
    const char* name;
};

constexpr SpendingName spendingNames[] = {
    {AutoplayStyle::Spending::cheapestFirst, "cheapest-first"},
    {AutoplayStyle::Spending::saveForBallCount, "save-for-ball-count"},
    {AutoplayStyle::Spending::locksFirst, "locks-first"},
};

constexpr std::string_view advertsSuffix = "+adverts";

}  // namespace

std::string AutoplayStyle::Name() const {
    std::string name;
    for (const SpendingName& entry : spendingNames)
        if (entry.spending == spending) name = entry.name;
    if (watchesAdverts) name += advertsSuffix;
    return name;
}

std::optional<AutoplayStyle> AutoplayStyle::Parse(std::string_view name) {
    // Whole names must match: "+adverts" alone, or the suffix before the spending name, gives
    // nullopt.
    for (const AutoplayStyle& style : All())
        if (style.Name() == name) return style;
    return std::nullopt;
}

std::vector<AutoplayStyle> AutoplayStyle::All() {
    std::vector<AutoplayStyle> styles;
    for (bool adverts : {false, true})
        for (const SpendingName& entry : spendingNames) styles.push_back({entry.spending, adverts});
    return styles;
}

AutoplayStyle AutoplayStyle::ForSeed(int seed) {
    const std::vector<AutoplayStyle> styles = All();
    const int count = static_cast<int>(styles.size());
    // With six styles, seed 7 gives 6 % 6 = 0, the default again; seed 0 gives (-1 + 6) % 6 = 5,
    // as adding count keeps the index from going negative.
    return styles[static_cast<std::size_t>(((seed - 1) % count + count) % count)];
}
