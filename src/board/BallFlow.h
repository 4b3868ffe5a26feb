#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/CubeStatus.h"

// How many balls one ball thrown at the apex sends through each cube (a cube's maxEnteredBalls),
// worked out on plain values. Every cube passes each ball it receives on to both of its lower
// neighbours, so the counts are Pascal's triangle, whatever the status of the cubes above; an
// opened gift box multiplies the count at its place, and an opened gift box on an edge also every
// edge count below it, on both sides; a damageable cube that the cascade breaks passes on only
// the balls left over after it breaks.
class BallFlow {
public:
    struct Cube {
        CubeStatus status = CubeStatus::Locked;
        int cubePower = 0;
        // Only on an opened gift box: the number its label shows.
        std::optional<int> giftMultiplier;
    };
    // The opened gift box the board reports (the last one met from the apex down), by row index
    // and column.
    struct Gift {
        int row = 0;
        int col = 0;
        int multiplier = 1;
    };
    struct Board {
        std::vector<std::vector<Cube>> rows;  // from the apex; a row's cubes from left to right
        std::optional<Gift> openedGiftbox;
        long long ballDamage = 0;  // what one ball knocks off a cube's power
    };
    using Counts = std::vector<std::vector<int>>;  // one per cube, in the board's shape

    // Every cube's count, those of the cubes that break lowered.
    static Counts FindEnterBallCounts(const Board& board);
    // The count of a damageable cube that the cascade will break is what is left over after the
    // balls that break it, at least 1. It opens with the last of them, and the next computation
    // gives it its full count.
    static void FindCanBeDamageCubesBallCounts(const Board& board, Counts& counts);
    // Pascal's triangle walked row by row; 1 for a place outside the board's rows.
    static int CalculateEnterBallCountNormal(int row, int col);
    // The number after the first character of a gift label: "X2" gives 2. None when the rest is
    // not a whole int.
    static std::optional<int> GiftMultiplier(std::string_view text);
    // Rows 0 to rowCount − 1, a line each, every count in decimal with no separator.
    static std::string CountsText(const Counts& counts, int rowCount);

private:
    static int FindEnterBallCountsRecursive(const Board& board, int row, int col);
    static int EdgeCubeBallCount(const Board& board, int row);
    static const Cube* CubeAt(const Board& board, int row, int col);
};
