#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/PreferenceCache.h"
#include "platform/prefs/PreferenceFile.h"

// The player's settings and progress flags. Reads and writes touch only memory so the game can
// query preferences every frame; Save() is the one moment anything reaches the disk, and it does
// so in a single transaction, so a crash or a killed process leaves the store as of the last
// completed Save (a power cut may take the last few saves with it, never the whole store). A file
// SQLite calls damaged is moved aside rather than deleted, because it may still hold a player's
// progress worth recovering by hand, and the game must start regardless. Any other trouble (no
// permission, no space, a folder in the way) says nothing about the file, which is left alone: the
// game plays on in memory and every Save tries the file again. A file that cannot be opened for
// writing is still read where it can be (a read-only folder, a full disk: a store kept with a
// write-ahead log cannot be opened without making its side files), so the player's saved game
// plays on in memory rather than a fresh one.
class PreferenceStore {
public:
    enum class Access {
        ReadWrite,
        // The file is read once and never written: for a run that cannot be sure it is the
        // store's only writer. Every Save with pending writes fails.
        ReadOnly,
    };

    explicit PreferenceStore(std::filesystem::path file, Access access = Access::ReadWrite);
    // A store with no file: nothing is read or written, and every Save succeeds at once. For runs
    // that must leave no trace, such as the simulated players of a tuning run.
    static PreferenceStore InMemory();
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key holding another type reads as the default, so a setting that changed type between
    // game versions falls back instead of being misread.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::vector<int> GetIntArray(std::string_view key, std::vector<int> defaultValue = {}) const;
    std::vector<bool> GetBoolArray(std::string_view key, std::vector<bool> defaultValue = {}) const;

    // Writing a key with a different type replaces its old value and type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void SetBool(std::string_view key, bool value);
    void SetIntArray(std::string_view key, const std::vector<int>& value);
    void SetBoolArray(std::string_view key, const std::vector<bool>& value);
    // Any of the above, for tables of values of mixed types.
    void SetValue(std::string_view key, PrefValue value);

    // Moves on whenever a value in memory changes, so a reader that polls a key every frame can
    // skip the look-up while it stands still.
    std::uint64_t Revision() const { return cache_.Revision(); }

    bool HasKey(std::string_view key) const;
    // The type of the value under key; none when the key is absent.
    std::optional<PrefType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Returns true only once every write so far is on disk. On failure the writes stay pending,
    // so a later Save retries them; while the file could not be opened, each Save first tries to
    // open it again, unless the file was there at start and could not be read: a run that never
    // saw the player's progress does not write over it, and the next launch reads it. Never
    // written in read-only access.
    bool Save();
    // Called after each commit that reached the file: where the file system is itself a cache
    // (a browser's), the moment to make it durable.
    std::function<void()> committed;
    bool HasUnsavedChanges() const;

    // False while the file cannot be used; the game then runs on memory alone and every Save with
    // pending writes fails until the file can be opened. Always false in memory.
    bool IsPersistent() const;
    const std::filesystem::path& File() const;  // empty in memory

    std::vector<PrefEntry> Entries() const;
    // {key: {"type": TypeName, "value": ...}} for the test driver.
    nlohmann::json ToJson() const;
    static std::string_view TypeName(PrefType type);

private:
    struct NoFile {};
    explicit PreferenceStore(NoFile) : file_({}), inMemory_(true) {}

    bool Reconnect();
    void ReportFailure(const std::string& message);

    PreferenceFile file_;
    PreferenceCache cache_;
    // Trouble is logged once as an error; saves that fail again before one succeeds stay quiet.
    bool failureReported_ = false;
    // The file was there at start but could not be read: this run began without the player's
    // progress, and saving its fresh state over the file would wipe that progress for good.
    bool unreadFileAtStart_ = false;
    const bool inMemory_ = false;
    const bool readOnly_ = false;
};
