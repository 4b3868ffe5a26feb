#pragma once

#include <string>
#include <string_view>

// How the leaderboard writes ranks and heights, and reads them back from what a line shows: the
// view, the rank badge and the opponent lines all keep their numbers in their texts.
class LeaderboardTexts {
public:
    static std::string Rank(int rank);
    static std::string Height(int metres);
    // "#100" → 100: the number after the first character.
    static int ParseRank(std::string_view text);
    // "602m" → 602: the number before the last character.
    static int ParseHeight(std::string_view text);

private:
    // 0 for a text that holds no whole number there.
    static int ParseInt(std::string_view digits);
};
