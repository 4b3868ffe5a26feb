/*
 * Works out the ball count of every cube in two passes over plain values. The first fills a table
 * in which an inner cube adds up its two upper neighbours, recursing upward until it meets an edge
 * or an opened gift box. The second lowers the counts of damageable cubes that break. The
 * recursion reads the board and not the table, so a lowered count never reaches the cubes below.
 */
#include "board/BallFlow.h"

#include <algorithm>
#include <charconv>

#include "state/BoardGeometry.h"
#include "state/Numbers.h"

BallFlow::Counts BallFlow::FindEnterBallCounts(const Board& board) {
    Counts counts;
    for (int row = 0; row < static_cast<int>(board.rows.size()); ++row) {
        counts.emplace_back();
        for (int col = 0; col < static_cast<int>(board.rows[row].size()); ++col)
            counts.back().push_back(FindEnterBallCountsRecursive(board, row, col));
    }
    FindCanBeDamageCubesBallCounts(board, counts);
    return counts;
}

// An opened gift box multiplies the Pascal number at its place; an edge gift box also multiplies
// every edge cube below it, on both sides.
int BallFlow::FindEnterBallCountsRecursive(const Board& board, int row, int col) {
    // An opened gift box ends the recursion, so gift boxes above it do not change its own count.
    // With X2 at row 4, column 2 it is 2 × 6 = 12, and row 5, column 2 then gets 4 + 12 = 16.
    const Cube* cube = CubeAt(board, row, col);
    if (cube && cube->giftMultiplier)
        return MultiplyClamped(*cube->giftMultiplier, CalculateEnterBallCountNormal(row, col));
    if (col > 0 && col < row)
        return AddClamped(FindEnterBallCountsRecursive(board, row - 1, col - 1),
                          FindEnterBallCountsRecursive(board, row - 1, col));
    return EdgeCubeBallCount(board, row);
}

int BallFlow::EdgeCubeBallCount(const Board& board, int row) {
    if (!board.openedGiftbox) return 1;
    const Gift& gift = *board.openedGiftbox;
    // The gift's own row is excluded, so the opposite edge cube in that row still counts 1.
    if (gift.row >= row || (gift.col != 0 && gift.col != gift.row)) return 1;
    return gift.multiplier;
}

int BallFlow::CalculateEnterBallCountNormal(int row, int col) {
    for (int i = 0; i < BoardGeometry::rowCount; ++i) {
        int entry = 1;
        for (int j = 0; j <= i; ++j) {
            // Each entry comes from the one before it, and multiplying before dividing keeps the
            // division exact: row 4 runs 1, 1 × 4 / 1 = 4, 4 × 3 / 2 = 6.
            if (j > 0) entry = entry * (i - j + 1) / j;
            if (i == row && j == col) return entry;
        }
    }
    return 1;
}

void BallFlow::FindCanBeDamageCubesBallCounts(const Board& board, Counts& counts) {
    const long long damage = board.ballDamage;
    if (damage == 0) return;  // nothing breaks, and nothing may divide by it
    for (int row = 0; row < static_cast<int>(board.rows.size()); ++row) {
        for (int col = 0; col < static_cast<int>(board.rows[row].size()); ++col) {
            const Cube& cube = board.rows[row][col];
            if (cube.status != CubeStatus::CanBeDamaged) continue;
            int& count = counts[row][col];
            const long long needed = count * damage;
            if (cube.cubePower >= needed) continue;
            // With 6 balls of damage 10 on a power of 35, (60 − 35) / 10 leaves 2; on a power of
            // 55 the division gives 0 and the floor of 1 applies.
            count = ClampToInt(std::max(1LL, (needed - cube.cubePower) / damage));
        }
    }
}

std::optional<int> BallFlow::GiftMultiplier(std::string_view text) {
    if (text.size() <= 1) return std::nullopt;
    const std::string_view digits = text.substr(1);
    int multiplier = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), multiplier);
    // The end check refuses trailing characters, as in "X2a"; the error check refuses a missing
    // number or one too large for an int.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return multiplier;
}

std::string BallFlow::CountsText(const Counts& counts, int rowCount) {
    std::string text;
    for (int row = 0; row < rowCount; ++row) {
        // A row beyond the table still gets its line break, so the text has rowCount lines.
        if (row < static_cast<int>(counts.size()))
            for (int count : counts[row]) text += std::to_string(count);
        text += "\n";
    }
    return text;
}

const BallFlow::Cube* BallFlow::CubeAt(const Board& board, int row, int col) {
    if (row < 0 || row >= static_cast<int>(board.rows.size())) return nullptr;
    const std::vector<Cube>& cubes = board.rows[row];
    if (col < 0 || col >= static_cast<int>(cubes.size())) return nullptr;
    return &cubes[col];
}
