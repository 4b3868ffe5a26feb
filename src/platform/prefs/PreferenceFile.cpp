#include "platform/prefs/PreferenceFile.h"

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <limits>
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
