/*
 * Reads a saved array and, when it is short, logs a warning and fills its end up to one entry per
 * cube; longer arrays pass unchanged.
 */
#include "board/SavedBoard.h"

#include <spdlog/spdlog.h>

#include "platform/prefs/PreferenceStore.h"

template <class Entries>
static Entries Padded(Entries entries, std::string_view key) {
    if (static_cast<int>(entries.size()) >= SavedBoard::cubeCount) return entries;
    spdlog::warn(
        "Saved board array \"{}\" holds {} entries, not {}; the missing ones read as empty", key,
        entries.size(), SavedBoard::cubeCount);
    // An array of 21 entries gains indices 21 to 27, the whole bottom row, as 0 or false.
    entries.resize(SavedBoard::cubeCount);
    return entries;
}

std::vector<int> SavedBoard::ReadInts(const PreferenceStore& prefs, std::string_view key) {
    return Padded(prefs.GetIntArray(key), key);
}

std::vector<bool> SavedBoard::ReadBools(const PreferenceStore& prefs, std::string_view key) {
    return Padded(prefs.GetBoolArray(key), key);
}
