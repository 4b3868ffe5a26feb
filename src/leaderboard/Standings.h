#pragma once

#include <optional>
#include <vector>

class PreferenceStore;

// The simulated leaderboard's arithmetic on plain values. The game keeps only the player's rank
// and the heights of five opponents on show ("OpponentsMeters"): with the player among the top
// six they are the other five of the top six, in rank order; further down they are ranks 1, 2 and
// 3, the one right above the player and the one right below. The six lines (the player's and the
// five) stand in six slots from the top of the leaderboard view.
class Standings {
public:
    static constexpr int entryCount = 5;
    static constexpr int slotCount = entryCount + 1;
    // Up to this rank the player is among the top six and the five entries are the rest of them.
    static constexpr int lastTopRank = 5;
    // Every reader of "PlayerRank" assumes this when the key is missing.
    static constexpr int missingRank = 10;

    // The rank that entry 0 to 4 stands for while the player has playerRank.
    static int EntryRank(int playerRank, int entry);
    // The seed of the entry's name: its rank above the player, its rank − 1 below, so an opponent
    // keeps its name when the player passes it.
    static int NameSeed(int playerRank, int entry);
    // The entries right above and right below the player; none above at rank 1.
    static std::optional<int> EntryAbove(int playerRank);
    static int EntryBelow(int playerRank);

    // The slot of the player's line and of each entry's line, 0 at the top.
    static int PlayerSlot(int playerRank);
    static std::vector<int> EntrySlots(int playerRank);
    // The height of each slot's line in the view: 120 apart from 100 down, with 40 more between
    // the top three and the rest.
    static std::vector<float> SlotPositions(int slots);

    // A passing opponent pushes the player down one rank and is put 1 m above the player; the
    // entries around the player are rewritten for the new rank.
    struct Standing {
        int playerRank = 0;
        std::vector<int> meters;
    };
    static Standing PushedDown(int playerRank, int height, const std::vector<int>& meters);

    // The saved rank, 10 when it is missing; a stored rank below 1 reads as 1, the top.
    static int SavedRank(const PreferenceStore& prefs);
    // The player's height in metres: the rows of the pyramid in the play mode in force.
    static int PlayerHeight(const PreferenceStore& prefs, int missing);

private:
    static constexpr float firstSlotY = 100.f;
    static constexpr float slotStep = 120.f;
    static constexpr float topThreeGap = 40.f;
};
