#include "platform/prefs/PreferenceStore.h"

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/core/BitCast.h"

// Marks a file in its SQLite header as this game's preference store ("PYRP"), which tells our
// files apart from any other SQLite database that ends up at the same path.
static constexpr int kApplicationId = 0x50595250;
static constexpr int kSchemaVersion = 1;
// Rides out a brief lock from another tool without stalling a frame for long.
static constexpr int kBusyTimeoutMs = 100;
// Checked verbatim against sqlite_master, where SQLite keeps this text as written.
static constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// Gives up naming a moved-aside file after this many collisions rather than looping forever.
static constexpr int kMaxAsideAttempts = 1000;

using LocalStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Only these say something about the file itself; every other error is about its surroundings
// (permissions, space, locks, a folder in the way) and leaves the file as good as it was.
static bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

static int Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        reason = message != nullptr ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc;
}

static int Prepare(sqlite3* db, const char* sql, LocalStatement& statement, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
    }
    return rc;
}

// For pragmas and counts: the first column of the first row as an integer.
static int QueryInt(sqlite3* db, const char* sql, sqlite3_int64& value, std::string& reason) {
    LocalStatement statement(nullptr, &sqlite3_finalize);
    int rc = Prepare(db, sql, statement, reason);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    }
    value = sqlite3_column_int64(statement.get(), 0);
    return SQLITE_OK;
}

// For pragmas that answer in words: the first column of the first row as text.
static int QueryText(sqlite3* db, const char* sql, std::string& text, std::string& reason) {
    LocalStatement statement(nullptr, &sqlite3_finalize);
    int rc = Prepare(db, sql, statement, reason);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return rc;
    }
    const unsigned char* answer = sqlite3_column_text(statement.get(), 0);
    text = answer != nullptr ? reinterpret_cast<const char*>(answer) : "";
    return SQLITE_OK;
}

static int CheckIntegrity(sqlite3* db, std::string& reason) {
    std::string text;
    const int rc = QueryText(db, "PRAGMA integrity_check(1)", text, reason);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (text != "ok") {
        reason = fmt::format("integrity check failed: {}", text);
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

static int IsBlank(sqlite3* db, bool& blank, std::string& reason) {
    sqlite3_int64 objects = 0;
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 version = 0;
    int rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects, reason);
    if (rc == SQLITE_OK) {
        rc = QueryInt(db, "PRAGMA application_id", applicationId, reason);
    }
    if (rc == SQLITE_OK) {
        rc = QueryInt(db, "PRAGMA user_version", version, reason);
    }
    blank = objects == 0 && applicationId == 0 && version == 0;
    return rc;
}

// Anything but exactly our table is someone else's file, or a version we cannot read; content
// problems report SQLITE_CORRUPT so the caller treats them like damage.
static int CheckSchema(sqlite3* db, std::string& reason) {
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 version = 0;
    int rc = QueryInt(db, "PRAGMA application_id", applicationId, reason);
    if (rc == SQLITE_OK) {
        rc = QueryInt(db, "PRAGMA user_version", version, reason);
    }
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (applicationId != kApplicationId) {
        reason = "it is an SQLite database of another program";
        return SQLITE_CORRUPT;
    }
    if (version != kSchemaVersion) {
        reason = fmt::format("its schema version is {}, not {}", version, kSchemaVersion);
        return SQLITE_CORRUPT;
    }
    LocalStatement statement(nullptr, &sqlite3_finalize);
    rc = Prepare(db, "SELECT sql FROM sqlite_master", statement, reason);
    if (rc != SQLITE_OK) {
        return rc;
    }
    int objects = 0;
    bool matches = true;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++objects;
        const unsigned char* sql = sqlite3_column_text(statement.get(), 0);
        matches = matches && sql != nullptr &&
                  std::string_view(reinterpret_cast<const char*>(sql)) == kCreateTable;
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return rc;
    }
    if (objects != 1 || !matches) {
        reason = "its tables are not the preference table";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

static int CreateSchema(sqlite3* db, std::string& reason) {
    std::string sql = fmt::format(
        "BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT",
        kCreateTable, kApplicationId, kSchemaVersion);
    int rc = Exec(db, sql.c_str(), reason);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
    }
    return rc;
}

// Only once the file is known to be ours: a file moved aside must keep the bytes it came with.
// With the log, a commit is a write into the log file that the system keeps across a crash of
// the game, and the disk is flushed only when the log is folded back into the file; a rollback
// journal would flush it several times at every save. A power cut may lose the last saves, never
// the file. A file system without shared memory keeps the rollback journal and its full flushes.
static int UseWriteAheadLog(sqlite3* db, std::string& reason) {
    std::string mode;
    const int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode, reason);
    if (rc != SQLITE_OK) {
        return rc;
    }
    return mode == "wal" ? Exec(db, "PRAGMA synchronous = NORMAL", reason) : SQLITE_OK;
}

// Text may hold NUL bytes, so its length comes from SQLite rather than from a terminator.
static std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, sqlite3_column_bytes(row, column));
}

static std::optional<PrefType> ParseTypeName(std::string_view name) {
    for (PrefType type :
         {PrefType::Int, PrefType::Float, PrefType::String, PrefType::Ints, PrefType::Bools}) {
        if (PrefTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

// Arrays are stored as little-endian bytes so a file moves between machines unchanged.
static std::string EncodeInts(const std::vector<int>& values) {
    std::string bytes;
    bytes.reserve(values.size() * 4);
    for (int value : values) {
        auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((bits >> shift) & 0xffu));
        }
    }
    return bytes;
}

static std::string EncodeBools(const std::vector<bool>& values) {
    std::string bytes;
    bytes.reserve(values.size());
    for (bool value : values) {
        bytes.push_back(value ? 1 : 0);
    }
    return bytes;
}

static std::optional<PrefValue> DecodeInts(const unsigned char* bytes, int size) {
    if (size % 4 != 0) {
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve(size / 4);
    for (int i = 0; i < size; i += 4) {
        std::uint32_t bits = std::uint32_t{bytes[i]} | std::uint32_t{bytes[i + 1]} << 8 |
                             std::uint32_t{bytes[i + 2]} << 16 | std::uint32_t{bytes[i + 3]} << 24;
        values.push_back(static_cast<int>(bits));
    }
    return values;
}

static std::optional<PrefValue> DecodeBools(const unsigned char* bytes, int size) {
    std::vector<bool> values;
    values.reserve(size);
    for (int i = 0; i < size; ++i) {
        if (bytes[i] > 1) {
            return std::nullopt;
        }
        values.push_back(bytes[i] == 1);
    }
    return values;
}

// Floats are stored as their bit pattern: an SQLite REAL would turn NaN into NULL.
static std::optional<PrefValue> DecodeValue(PrefType type, sqlite3_stmt* row, int column) {
    int storage = sqlite3_column_type(row, column);
    switch (type) {
        case PrefType::Int: {
            sqlite3_int64 value = sqlite3_column_int64(row, column);
            if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return PrefValue(std::in_place_type<int>, static_cast<int>(value));
        }
        case PrefType::Float: {
            sqlite3_int64 bits = sqlite3_column_int64(row, column);
            if (storage != SQLITE_INTEGER || bits < 0 ||
                bits > std::numeric_limits<std::uint32_t>::max()) {
                return std::nullopt;
            }
            return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        }
        case PrefType::String: {
            if (storage != SQLITE_TEXT) {
                return std::nullopt;
            }
            return PrefValue(ColumnText(row, column));
        }
        case PrefType::Ints:
        case PrefType::Bools: {
            if (storage != SQLITE_BLOB) {
                return std::nullopt;
            }
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
            int size = sqlite3_column_bytes(row, column);
            return type == PrefType::Ints ? DecodeInts(bytes, size) : DecodeBools(bytes, size);
        }
    }
    return std::nullopt;
}

// A row we cannot make sense of is skipped rather than condemning the whole file: the rest is
// still the player's data.
static int LoadEntries(sqlite3* db, const std::filesystem::path& file,
                       std::map<std::string, PrefValue, std::less<>>& values, std::string& reason) {
    LocalStatement statement(nullptr, &sqlite3_finalize);
    int rc = Prepare(db, "SELECT key, type, value FROM prefs", statement, reason);
    if (rc != SQLITE_OK) {
        return rc;
    }
    sqlite3_stmt* row = statement.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        // Column types first: reading a column as text converts it and hides its stored type.
        bool textKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        bool textType = sqlite3_column_type(row, 1) == SQLITE_TEXT;
        std::string key = ColumnText(row, 0);
        std::optional<PrefType> type = textType ? ParseTypeName(ColumnText(row, 1)) : std::nullopt;
        std::optional<PrefValue> value;
        if (textKey && type) {
            value = DecodeValue(*type, row, 2);
        }
        if (!value) {
            spdlog::warn("Preference store {}: skipping key '{}', its stored value is unreadable",
                         file.string(), key);
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        values.clear();
        return rc;
    }
    return SQLITE_OK;
}

static int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
    switch (static_cast<PrefType>(value.index())) {
        case PrefType::Int:
            return sqlite3_bind_int(statement, index, std::get<int>(value));
        case PrefType::Float:
            return sqlite3_bind_int64(statement, index,
                                      std::bit_cast<std::uint32_t>(std::get<float>(value)));
        case PrefType::String: {
            const std::string& text = std::get<std::string>(value);
            return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                                       SQLITE_UTF8);
        }
        case PrefType::Ints:
        case PrefType::Bools: {
            std::string bytes = value.index() == static_cast<std::size_t>(PrefType::Ints)
                                    ? EncodeInts(std::get<std::vector<int>>(value))
                                    : EncodeBools(std::get<std::vector<bool>>(value));
            // A null pointer would store NULL, so an empty array needs an explicit empty blob.
            if (bytes.empty()) {
                return sqlite3_bind_zeroblob(statement, index, 0);
            }
            return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(),
                                       SQLITE_TRANSIENT);
        }
    }
    return SQLITE_MISUSE;
}

// Leaves the statement reset and unbound, ready for the next use.
static bool Run(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        error = sqlite3_errmsg(sqlite3_db_handle(statement));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

static std::optional<std::filesystem::path> AsideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string base = fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", file.string(), local);
    for (int attempt = 0; attempt < kMaxAsideAttempts; ++attempt) {
        std::filesystem::path candidate = attempt == 0 ? base : fmt::format("{}-{}", base, attempt);
        std::error_code error;
        if (std::filesystem::symlink_status(candidate, error).type() ==
            std::filesystem::file_type::not_found) {
            return candidate;
        }
    }
    return std::nullopt;
}

void PreferenceFile::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PreferenceFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceFile::PreferenceFile(std::filesystem::path file) : file_(std::move(file)) {}

bool PreferenceFile::Connect(PrefValues& stored, std::string& reason) {
    std::error_code folderError = CreateParentFolder();
    OpenOutcome outcome = Open(stored, reason);
    if (outcome == OpenOutcome::Damaged) {
        std::string moveError;
        std::optional<std::filesystem::path> aside = MoveAside(moveError);
        if (!aside) {
            reason = fmt::format("{}; it could not be moved aside: {}", reason, moveError);
            return false;
        }
        spdlog::warn("Preference store {} is unusable ({}); moved it to {} and starting empty",
                     file_.string(), reason, aside->string());
        outcome = Open(stored, reason);
    }
    if (outcome != OpenOutcome::Opened && folderError) {
        reason = fmt::format("its folder cannot be made: {}", folderError.message());
    }
    return outcome == OpenOutcome::Opened;
}

std::error_code PreferenceFile::CreateParentFolder() const {
    std::error_code error;
    std::filesystem::path parent = file_.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    return error;
}

// Nothing is kept open on failure, and `stored` is only filled from a file that passed every
// check.
PreferenceFile::OpenOutcome PreferenceFile::Open(PrefValues& stored, std::string& reason) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        // "unable to open database file" alone does not tell a folder in the way from a
        // refusal.
        int systemError = raw != nullptr ? sqlite3_system_errno(raw) : 0;
        if ((rc & 0xff) == SQLITE_CANTOPEN && systemError != 0) {
            reason += ": " + std::system_category().message(systemError);
        }
    }
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
        rc = Exec(db_.get(), "PRAGMA synchronous = FULL", reason);
    }
    if (rc == SQLITE_OK) {
        rc = CheckIntegrity(db_.get(), reason);
    }
    bool blank = false;
    if (rc == SQLITE_OK) {
        rc = IsBlank(db_.get(), blank, reason);
    }
    if (rc == SQLITE_OK) {
        rc = blank ? CreateSchema(db_.get(), reason) : CheckSchema(db_.get(), reason);
    }
    if (rc == SQLITE_OK) {
        rc = UseWriteAheadLog(db_.get(), reason);
    }
    PrefValues loaded;
    if (rc == SQLITE_OK) {
        rc = LoadEntries(db_.get(), file_, loaded, reason);
    }
    if (rc == SQLITE_OK) {
        rc = PrepareStatements(reason);
    }
    if (rc == SQLITE_OK) {
        stored = std::move(loaded);
        return OpenOutcome::Opened;
    }
    Close();
    return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
}

// A URI, so that the file can be asked for read-only and, where SQLite cannot even make the
// shared index of the log (a read-only folder, a full disk), as a file nobody changes: the log
// a clean close leaves is empty, so nothing is missed.
bool PreferenceFile::ReadWithoutWriting(PrefValues& stored, std::string& reason) const {
    const std::string path = std::filesystem::absolute(file_).lexically_normal().string();
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2((uri + how).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        const Database db(raw);
        if (rc != SQLITE_OK) {
            reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            continue;
        }
        rc = CheckIntegrity(db.get(), reason);
        bool blank = false;
        if (rc == SQLITE_OK) rc = IsBlank(db.get(), blank, reason);
        if (rc == SQLITE_OK && blank) {
            stored.clear();
            return true;
        }
        if (rc == SQLITE_OK) rc = CheckSchema(db.get(), reason);
        PrefValues loaded;
        if (rc == SQLITE_OK) rc = LoadEntries(db.get(), file_, loaded, reason);
        if (rc == SQLITE_OK) {
            stored = std::move(loaded);
            return true;
        }
    }
    return false;
}

int PreferenceFile::PrepareStatements(std::string& reason) {
    const std::pair<Statement*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_.get());
            return rc;
        }
    }
    return SQLITE_OK;
}

void PreferenceFile::Close() {
    for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        statement->reset();
    }
    db_.reset();
}

// The journal belongs to the file it was written for; left behind, SQLite would replay it into
// the fresh store.
std::optional<std::filesystem::path> PreferenceFile::MoveAside(std::string& error) const {
    std::optional<std::filesystem::path> aside = AsideName(file_);
    if (!aside) {
        error = "no free name";
        return std::nullopt;
    }
    std::error_code renameError;
    std::filesystem::rename(file_, *aside, renameError);
    if (renameError) {
        error = renameError.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path sidecar = file_.string() + suffix;
        if (std::filesystem::exists(sidecar, renameError)) {
            std::filesystem::rename(sidecar, aside->string() + suffix, renameError);
        }
    }
    return aside;
}

bool PreferenceFile::Write(const PrefValues& values, const PrefKeySet& keys, bool eraseAll,
                           std::string& error) {
    if (WriteAll(values, keys, eraseAll, error)) {
        return true;
    }
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        std::string ignored;
        Run(rollback_.get(), ignored);
    }
    return false;
}

bool PreferenceFile::WriteAll(const PrefValues& values, const PrefKeySet& keys, bool eraseAll,
                              std::string& error) {
    if (!Run(begin_.get(), error)) {
        return false;
    }
    if (eraseAll && !Run(eraseAll_.get(), error)) {
        return false;
    }
    for (const std::string& key : keys) {
        if (!WriteKey(values, key, error)) {
            return false;
        }
    }
    return Run(commit_.get(), error);
}

bool PreferenceFile::WriteKey(const PrefValues& values, const std::string& key,
                              std::string& error) {
    auto found = values.find(key);
    bool erase = found == values.end();
    sqlite3_stmt* statement = erase ? erase_.get() : upsert_.get();
    int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && !erase) {
        std::string_view type = PrefTypeName(static_cast<PrefType>(found->second.index()));
        rc =
            sqlite3_bind_text64(statement, 2, type.data(), type.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc == SQLITE_OK && !erase) {
        rc = BindValue(statement, 3, found->second);
    }
    if (rc != SQLITE_OK) {
        error = fmt::format("key '{}': {}", key, sqlite3_errstr(rc));
        sqlite3_clear_bindings(statement);
        return false;
    }
    return Run(statement, error);
}

bool PreferenceFile::IsOpen() const { return db_ != nullptr; }

const std::filesystem::path& PreferenceFile::Path() const { return file_; }

// The cache.

template <typename T>
const T* PreferenceCache::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

// Floats by their bits, as they are stored: -0 is not 0, and a NaN is the NaN it was.
static bool SameValue(const PrefValue& a, const PrefValue& b) {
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
    if (eraseAllPending_) {
        return;
    }
    for (auto& [key, value] : stored) {
        if (!dirtyKeys_.contains(key)) {
            values_.try_emplace(key, std::move(value));
        }
    }
    ++revision_;
}

bool PreferenceCache::HasPendingWrites() const { return eraseAllPending_ || !dirtyKeys_.empty(); }

void PreferenceCache::MarkSaved() {
    dirtyKeys_.clear();
    eraseAllPending_ = false;
}

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
        case PrefType::Ints:
            return "ints";
        case PrefType::Bools:
            return "bools";
    }
    return "unknown";
}

// The store.

PreferenceStore::PreferenceStore(std::filesystem::path file, Access access)
    : file_(std::move(file)), readOnly_(access == Access::ReadOnly) {
    std::error_code ignored;
    const bool fileThere = std::filesystem::is_regular_file(file_.Path(), ignored);
    std::string reason;
    PrefValues stored;
    if (readOnly_) {
        if (fileThere && !file_.ReadWithoutWriting(stored, reason))
            ReportFailure(
                fmt::format("Preference store {} cannot be read ({}); playing on in memory",
                            file_.Path().string(), reason));
        cache_.Load(std::move(stored));
        return;
    }
    if (file_.Connect(stored, reason)) {
        cache_.Load(std::move(stored));
        return;
    }
    std::string readReason;
    if (fileThere && file_.ReadWithoutWriting(stored, readReason)) {
        cache_.Load(std::move(stored));
        ReportFailure(fmt::format(
            "Preference store {} cannot be written ({}); playing the saved game in memory: "
            "progress is not being saved until it can be, every save tries again",
            file_.Path().string(), reason));
        return;
    }
    unreadFileAtStart_ = fileThere;
    if (unreadFileAtStart_) {
        ReportFailure(
            fmt::format("Preference store {} cannot be read ({}); playing on in memory, and "
                        "this run will not "
                        "save over it",
                        file_.Path().string(), reason));
        return;
    }
    ReportFailure(fmt::format(
        "Preference store {} cannot be used ({}); playing on in memory, every save tries again",
        file_.Path().string(), reason));
}

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(NoFile{}); }

PreferenceStore::~PreferenceStore() {
    if (HasUnsavedChanges()) {
        spdlog::debug("Preference store {} closed with unsaved changes", file_.Path().string());
    }
}

bool PreferenceStore::Reconnect() {
    PrefValues stored;
    std::string reason;
    if (!file_.Connect(stored, reason)) {
        spdlog::debug("Preference store {} still cannot be used ({})", file_.Path().string(),
                      reason);
        return false;
    }
    cache_.TakeUntouched(std::move(stored));
    spdlog::info("Preference store {} can be used again", file_.Path().string());
    return true;
}

void PreferenceStore::ReportFailure(const std::string& message) {
    if (failureReported_) {
        spdlog::debug("{}", message);
        return;
    }
    spdlog::error("{}", message);
    failureReported_ = true;
}

bool PreferenceStore::Save() {
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (inMemory_) {
        cache_.MarkSaved();
        return true;
    }
    if (readOnly_) {
        return false;
    }
    if (!file_.IsOpen() && (unreadFileAtStart_ || !Reconnect())) {
        return false;
    }
    std::string error;
    if (!file_.Write(cache_.Values(), cache_.PendingKeys(), cache_.ErasesAll(), error)) {
        ReportFailure(
            fmt::format("Could not save preferences to {} ({}); will retry on the next save",
                        file_.Path().string(), error));
        return false;
    }
    cache_.MarkSaved();
    failureReported_ = false;
    if (committed) committed();
    return true;
}

bool PreferenceStore::HasUnsavedChanges() const { return cache_.HasPendingWrites(); }

bool PreferenceStore::IsPersistent() const { return file_.IsOpen(); }

const std::filesystem::path& PreferenceStore::File() const { return file_.Path(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
    return cache_.GetString(key, std::move(defaultValue));
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
    return cache_.GetBool(key, defaultValue);
}

std::vector<int> PreferenceStore::GetIntArray(std::string_view key,
                                              std::vector<int> defaultValue) const {
    return cache_.GetIntArray(key, std::move(defaultValue));
}

std::vector<bool> PreferenceStore::GetBoolArray(std::string_view key,
                                                std::vector<bool> defaultValue) const {
    return cache_.GetBoolArray(key, std::move(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, int value) { cache_.Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) { cache_.Put(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string value) {
    cache_.Put(key, std::move(value));
}

void PreferenceStore::SetBool(std::string_view key, bool value) { cache_.Put(key, value ? 1 : 0); }

void PreferenceStore::SetIntArray(std::string_view key, const std::vector<int>& value) {
    cache_.Put(key, value);
}

void PreferenceStore::SetBoolArray(std::string_view key, const std::vector<bool>& value) {
    cache_.Put(key, value);
}

void PreferenceStore::SetValue(std::string_view key, PrefValue value) {
    cache_.Put(key, std::move(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

std::optional<PrefType> PreferenceStore::TypeOf(std::string_view key) const {
    return cache_.TypeOf(key);
}

void PreferenceStore::DeleteKey(std::string_view key) { cache_.DeleteKey(key); }

void PreferenceStore::DeleteAll() { cache_.DeleteAll(); }

std::vector<PrefEntry> PreferenceStore::Entries() const { return cache_.Entries(); }

nlohmann::json PreferenceStore::ToJson() const { return cache_.ToJson(); }

std::string_view PreferenceStore::TypeName(PrefType type) { return PrefTypeName(type); }
