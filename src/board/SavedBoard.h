#pragma once

#include <string_view>
#include <vector>

class PreferenceStore;

// The per-cube arrays of the saved board, one entry per cube of the 7-row window, addressed by
// indexInPyramid. The store file comes from outside the game: an array that lost entries reads
// them as 0 (open) or false (not locked) instead of being indexed past its end.
class SavedBoard {
public:
    static constexpr int cubeCount = 28;

    static std::vector<int> ReadInts(const PreferenceStore& prefs, std::string_view key);
    static std::vector<bool> ReadBools(const PreferenceStore& prefs, std::string_view key);
    // First entry of row index r: r × (r + 1) / 2.
    static int FirstIndexOfRow(int rowIndex) { return rowIndex * (rowIndex + 1) / 2; }
};
