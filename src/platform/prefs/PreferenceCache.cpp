/*
 * Answers reads from a map in memory and notes which keys the file must catch up on. Put and the
 * deletes change the map, record the key in dirtyKeys_ or raise eraseAllPending_, and move
 * revision_ when the values change. A writer takes Values, PendingKeys and ErasesAll together,
 * then calls MarkSaved to start a new round.
 */
#include "platform/prefs/PreferenceCache.h"

#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/BitCast.h"

// Null both for a missing key and for one held under another type, so a typed getter falls back to
// its default in either case.
template <typename T>
const T* PreferenceCache::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

// Floats by their bits, as they are stored: -0 is not 0, and a NaN is the NaN it was.
static bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Must come first: std::get<float>(b) below throws if b holds another type.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// A key not yet pending holds in memory what the file holds, so writing the same value again
// leaves nothing to save: the game rewrites its counters far more often than they change.
void PreferenceCache::Put(std::string_view key, PrefValue value) {
    // A key deleted earlier is no longer in the map, so putting its old value back counts as a
    // change and turns the pending delete into a write.
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (SameValue(found->second, value)) {
        return;
    } else {
        found->second = std::move(value);
    }
    ++revision_;
    dirtyKeys_.emplace(key);
}

int PreferenceCache::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceCache::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceCache::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : defaultValue;
}

// Bools live as ints, and only exactly 1 reads as true: a stored 2 gives false, whatever the
// default.
bool PreferenceCache::GetBool(std::string_view key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::vector<int> PreferenceCache::GetIntArray(std::string_view key,
                                              std::vector<int> defaultValue) const {
    const std::vector<int>* value = Find<std::vector<int>>(key);
    return value != nullptr ? *value : defaultValue;
}

std::vector<bool> PreferenceCache::GetBoolArray(std::string_view key,
                                                std::vector<bool> defaultValue) const {
    const std::vector<bool>* value = Find<std::vector<bool>>(key);
    return value != nullptr ? *value : defaultValue;
}

bool PreferenceCache::HasKey(std::string_view key) const { return values_.contains(key); }

std::optional<PrefType> PreferenceCache::TypeOf(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return static_cast<PrefType>(found->second.index());
}

void PreferenceCache::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        ++revision_;
    }
    // Marked even when absent from memory: the file may hold a row we skipped as unreadable.
    dirtyKeys_.emplace(key);
}

void PreferenceCache::DeleteAll() {
    values_.clear();
    ++revision_;
    // The pending erase covers every earlier write and delete; keys put after this are marked
    // afresh and written once the rows are gone.
    dirtyKeys_.clear();
    eraseAllPending_ = true;
}

std::vector<PrefEntry> PreferenceCache::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, static_cast<PrefType>(value.index()), value});
    }
    return entries;
}

// An int 3 under "a" becomes {"a": {"type": "int", "value": 3}}.
nlohmann::json PreferenceCache::ToJson() const {
    nlohmann::json result = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::json json = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
        result[key] = {{"type", PrefTypeName(static_cast<PrefType>(value.index()))},
                       {"value", std::move(json)}};
    }
    return result;
}

void PreferenceCache::Load(PrefValues stored) { values_ = std::move(stored); }

void PreferenceCache::TakeUntouched(PrefValues stored) {
    // With an erase pending, the file's rows are due to go, so none may come back into memory.
    if (eraseAllPending_) {
        return;
    }
    for (auto& [key, value] : stored) {
        // Skips pending deletes too: such a key is missing from values_, and try_emplace alone
        // would bring it back.
        if (!dirtyKeys_.contains(key)) {
            values_.try_emplace(key, std::move(value));
        }
    }
    ++revision_;
}

bool PreferenceCache::HasPendingWrites() const { return eraseAllPending_ || !dirtyKeys_.empty(); }

// Call only after the write has succeeded, since this forgets what was still owed to the file.
void PreferenceCache::MarkSaved() {
    dirtyKeys_.clear();
    eraseAllPending_ = false;
}
