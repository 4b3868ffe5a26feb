#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefValue.h"

// The values of a preference store in memory, by key and type, and the writes the file has yet
// to get.
class PreferenceCache {
public:
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::vector<int> GetIntArray(std::string_view key, std::vector<int> defaultValue) const;
    std::vector<bool> GetBoolArray(std::string_view key, std::vector<bool> defaultValue) const;

    // A value equal to the one held, bit for bit, changes nothing and leaves nothing to save.
    void Put(std::string_view key, PrefValue value);
    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::uint64_t Revision() const { return revision_; }
    std::vector<PrefEntry> Entries() const;
    nlohmann::json ToJson() const;

    // What the file held at start: nothing of it is pending.
    void Load(PrefValues stored);
    // What the file holds once it can be used again: the run's own writes win, keys it never
    // touched keep what the file holds.
    void TakeUntouched(PrefValues stored);

    const PrefValues& Values() const { return values_; }
    // Keys written or deleted since the last MarkSaved; a key absent from Values() is a pending
    // delete.
    const PrefKeySet& PendingKeys() const { return dirtyKeys_; }
    // Every row of the file is to go before the pending keys are written.
    bool ErasesAll() const { return eraseAllPending_; }
    bool HasPendingWrites() const;
    void MarkSaved();

private:
    template <typename T>
    const T* Find(std::string_view key) const;

    PrefValues values_;
    PrefKeySet dirtyKeys_;
    bool eraseAllPending_ = false;
    std::uint64_t revision_ = 0;
};
