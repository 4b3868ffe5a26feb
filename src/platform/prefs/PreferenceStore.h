#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The order matches PrefValue's alternatives so a value's index is its type.
enum class PrefType { Int, Float, String, Ints, Bools };

using PrefValue = std::variant<int, float, std::string, std::vector<int>, std::vector<bool>>;

struct PrefEntry {
    std::string key;
    PrefType type;
    PrefValue value;

    bool operator==(const PrefEntry&) const = default;
};

using PrefValues = std::map<std::string, PrefValue, std::less<>>;
using PrefKeySet = std::set<std::string, std::less<>>;

// The name a value of the type is saved and shown under ("int", "float", "string", "ints",
// "bools"): the file's type column holds it, so it never changes.
std::string_view PrefTypeName(PrefType type);

// The SQLite file under a preference store: opening it with its checks (integrity, our schema or
// a blank file to give it), moving a damaged one aside, the write-ahead log, and the one
// transaction a save is. It knows nothing of when to save: the store decides.
class PreferenceFile {
public:
    explicit PreferenceFile(std::filesystem::path file);

    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    // Opens the file into `stored`; a damaged one is moved aside for a fresh store in its place.
    // False, with the reason, when the file cannot be used; nothing is then kept open.
    bool Connect(PrefValues& stored, std::string& reason);
    // Reads the file without writing anything of it; false, with the reason, when even that fails.
    bool ReadWithoutWriting(PrefValues& stored, std::string& reason) const;
    // Writes `keys` as `values` holds them (a key absent from it is deleted), after deleting every
    // row first when `eraseAll`: one transaction, rolled back on failure, so the file keeps its
    // last save whole. The file must be open.
    bool Write(const PrefValues& values, const PrefKeySet& keys, bool eraseAll, std::string& error);

    bool IsOpen() const;
    const std::filesystem::path& Path() const;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenOutcome { Opened, Damaged, Unavailable };

    std::error_code CreateParentFolder() const;
    OpenOutcome Open(PrefValues& stored, std::string& reason);
    int PrepareStatements(std::string& reason);
    void Close();
    std::optional<std::filesystem::path> MoveAside(std::string& error) const;

    bool WriteAll(const PrefValues& values, const PrefKeySet& keys, bool eraseAll,
                  std::string& error);
    bool WriteKey(const PrefValues& values, const std::string& key, std::string& error);

    std::filesystem::path file_;
    // Declared before the statements so it is destroyed after them.
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement erase_;
    Statement eraseAll_;
};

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
