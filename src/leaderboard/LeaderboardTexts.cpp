/*
 * Writes ranks as "#100" and heights as "602m", and reads them back by cutting off the one sign
 * and parsing the rest strictly.
 */
#include "leaderboard/LeaderboardTexts.h"

#include <fmt/format.h>

#include <charconv>

std::string LeaderboardTexts::Rank(int rank) { return fmt::format("#{}", rank); }

std::string LeaderboardTexts::Height(int metres) { return fmt::format("{}m", metres); }

int LeaderboardTexts::ParseRank(std::string_view text) {
    // The empty text is caught first because substr(1) would throw on it.
    return text.empty() ? 0 : ParseInt(text.substr(1));
}

int LeaderboardTexts::ParseHeight(std::string_view text) {
    return text.empty() ? 0 : ParseInt(text.substr(0, text.size() - 1));
}

int LeaderboardTexts::ParseInt(std::string_view digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The parse must use up the whole text: "12a" gives 0, not 12, and so does a number too large
    // for an int.
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}
