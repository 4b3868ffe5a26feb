/*
 * Maps the player's rank to the five opponent entries and the six lines of the view. Two layouts
 * run through it all, chosen by InTopSix: up to rank 5 the entries are the rest of the top six,
 * further down they are the top three and the player's two neighbours. The ranks, neighbours and
 * slots must agree on that choice. The functions expect a rank of at least 1, which SavedRank
 * ensures, since several index with playerRank - 1.
 */
#include "leaderboard/Standings.h"

#include <algorithm>

#include "platform/prefs/PreferenceStore.h"
#include "services/RemoteVariables.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

namespace {

// The top three lines; the fourth slot is where the gap opens.
constexpr int topThree = 3;
// Below the top six the player's line is the fifth, between the one above and the one below.
constexpr int playerSlotBelowTop = 4;
constexpr int entryAboveBelowTop = 3;
constexpr int entryBelowBelowTop = 4;

// Rank 6 already takes the lower layout, where the line below the player, rank 7, has a place.
bool InTopSix(int playerRank) { return playerRank <= Standings::lastTopRank; }

}  // namespace

int Standings::EntryRank(int playerRank, int entry) {
    // The player's own rank is skipped: at rank 3 the entries 0 to 4 stand for ranks 1, 2, 4, 5
    // and 6.
    if (InTopSix(playerRank)) return entry + 1 < playerRank ? entry + 1 : entry + 2;
    if (entry < topThree) return entry + 1;
    return entry == entryAboveBelowTop ? AddClamped(playerRank, -1) : AddClamped(playerRank, 1);
}

int Standings::NameSeed(int playerRank, int entry) {
    const int rank = EntryRank(playerRank, entry);
    // An opponent at rank 3 above a player at rank 4 has seed 3. Once passed it is at rank 4 below
    // a player at rank 3, and 4 - 1 is 3 again.
    return rank < playerRank ? rank : rank - 1;
}

std::optional<int> Standings::EntryAbove(int playerRank) {
    if (playerRank <= 1) return std::nullopt;
    // At rank 3 this is entry 1, which stands for rank 2.
    return InTopSix(playerRank) ? playerRank - 2 : entryAboveBelowTop;
}

int Standings::EntryBelow(int playerRank) {
    return InTopSix(playerRank) ? playerRank - 1 : entryBelowBelowTop;
}

int Standings::PlayerSlot(int playerRank) {
    return InTopSix(playerRank) ? playerRank - 1 : playerSlotBelowTop;
}

// The entries take the slots the player leaves, in order.
std::vector<int> Standings::EntrySlots(int playerRank) {
    // Rank 3 leaves slots 0, 1, 3, 4 and 5; rank 10 leaves 0, 1, 2, 3 and 5.
    const int player = PlayerSlot(playerRank);
    std::vector<int> slots;
    for (int slot = 0; slot < slotCount; ++slot)
        if (slot != player) slots.push_back(slot);
    return slots;
}

std::vector<float> Standings::SlotPositions(int slots) {
    std::vector<float> positions;
    float y = firstSlotY;
    for (int slot = 0; slot < slots; ++slot) {
        // Taken once, before the fourth line, so six slots stand at 100, -20, -140, -300, -420 and
        // -540.
        if (slot == topThree) y -= topThreeGap;
        positions.push_back(y);
        y -= slotStep;
    }
    return positions;
}

Standings::Standing Standings::PushedDown(int playerRank, int height, const std::vector<int>& m) {
    const auto h = [height](int offset) { return AddClamped(height, offset); };
    // A list that is too short reads as height 0 instead of being indexed past its end.
    const auto entry = [&m](int i) { return i < static_cast<int>(m.size()) ? m[i] : 0; };
    const int rank = AddClamped(playerRank, 1);
    // The heights are laid out for the new rank. From rank 1 at 20 m the player drops to 2, and
    // the entries, now ranks 1, 3, 4, 5 and 6, get 21, 19, 17, 15 and 12 m.
    switch (playerRank) {
        case 1:
            return {rank, {h(1), h(-1), h(-3), h(-5), h(-8)}};
        case 2:
            return {rank, {entry(0), h(1), h(-3), h(-5), h(-8)}};
        case 3:
            return {rank, {entry(0), entry(1), h(1), h(-2), h(-8)}};
        default:
            // From rank 4 down the top three keep their heights; only the two neighbours are
            // rewritten.
            return {rank, {entry(0), entry(1), entry(2), h(1), h(-1)}};
    }
}

int Standings::SavedRank(const PreferenceStore& prefs) {
    return std::max(1, prefs.GetInt(PrefKeys::playerRank, missingRank));
}

int Standings::PlayerHeight(const PreferenceStore& prefs, int missing) {
    const PrefKeys::BoardKeys& board =
        RemoteVariables::use_level_based_gameplay ? PrefKeys::levelBoard : PrefKeys::endlessBoard;
    return prefs.GetInt(board.totalRowNumber, missing);
}
