#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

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
