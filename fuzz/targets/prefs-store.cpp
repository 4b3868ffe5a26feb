// Whole preference-store files, opened the way a launch opens them: the store, the saved-state
// layout and its repairs, both saved boards and the wallet. An input is either a file verbatim
// (it starts with SQLite's own header) or a recipe for one, so that the fuzzer reaches the typed
// rows behind the header checks:
//
//   @app N          the header's application id (the game's own unless given)
//   @version N      the header's schema version (1 unless given)
//   @table SQL      the statement that makes the table the rows go into (the game's unless given)
//   @sql SQL        any other statement, run after the rows: a schema from elsewhere
//   KEY TYPE VALUE  one row, tab-separated; VALUE is i:INTEGER, r:REAL, t:TEXT, x:HEXBLOB or n
//
// What must hold: nothing crashes, a store that opened reads back after its repairs exactly as
// the game left it in memory, and a repaired board has every entry the board reads.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/TemporaryFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/BoardGeometry.h"
#include "state/PrefKeys.h"
#include "state/SavedBoard.h"
#include "state/SavedState.h"
#include "state/Wallet.h"
#include "support/FuzzInput.h"

namespace {

constexpr std::string_view sqliteHeader{"SQLite format 3\0", 16};
constexpr const char* gameTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr int gameApplicationId = 0x50595250;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::optional<long long> Number(std::string_view text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(std::string(text), &used, 0);
        return used == text.size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Unhex(std::string_view hex) {
    std::string bytes;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 0;
    };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    return bytes;
}

void BindValue(sqlite3_stmt* insert, std::string_view value) {
    const std::string_view body = value.size() >= 2 ? value.substr(2) : std::string_view{};
    const char kind = value.empty() ? 'n' : value[0];
    switch (kind) {
        case 'i':
            sqlite3_bind_int64(insert, 3, Number(body).value_or(0));
            return;
        case 'r':
            sqlite3_bind_double(insert, 3, std::strtod(std::string(body).c_str(), nullptr));
            return;
        case 't':
            sqlite3_bind_text(insert, 3, body.data(), static_cast<int>(body.size()),
                              SQLITE_TRANSIENT);
            return;
        case 'x': {
            const std::string bytes = Unhex(body);
            sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            return;
        }
        default:
            sqlite3_bind_null(insert, 3);
    }
}

// Builds the file the recipe describes, straight through SQLite, below the store's checks.
void WriteRecipe(const std::filesystem::path& file, std::string_view recipe) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    long long applicationId = gameApplicationId;
    long long version = 1;
    std::string table = gameTable;
    std::vector<std::string> statements;
    std::vector<std::vector<std::string_view>> rows;
    for (std::string_view line : Split(recipe, '\n')) {
        if (line.starts_with("@app ")) {
            applicationId = Number(line.substr(5)).value_or(0);
        } else if (line.starts_with("@version ")) {
            version = Number(line.substr(9)).value_or(0);
        } else if (line.starts_with("@table ")) {
            table = line.substr(7);
        } else if (line.starts_with("@sql ")) {
            statements.emplace_back(line.substr(5));
        } else if (std::vector<std::string_view> row = Split(line, '\t'); row.size() == 3) {
            rows.push_back(row);
        }
    }
    const std::string header =
        "PRAGMA application_id = " + std::to_string(static_cast<int>(applicationId)) +
        "; PRAGMA user_version = " + std::to_string(static_cast<int>(version));
    sqlite3_exec(db, header.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, table.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                       -1, &insert, nullptr);
    for (const auto& row : rows) {
        if (!insert) break;
        sqlite3_bind_text(insert, 1, row[0].data(), static_cast<int>(row[0].size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, row[1].data(), static_cast<int>(row[1].size()),
                          SQLITE_TRANSIENT);
        BindValue(insert, row[2]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    for (const std::string& statement : statements)
        sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What a launch does with the store before the first board is built, and what a turn's end does
// with the boards.
void PlayOn(PreferenceStore& prefs) {
    SavedState state(prefs);
    state.CreateOrUpgrade();
    state.RepairNumbers();
    Wallet wallet(prefs);
    if (wallet.balance() < 0) FuzzInput::Broken("a repaired balance is negative");
    for (const PrefKeys::BoardKeys& keys : {PrefKeys::endlessBoard, PrefKeys::levelBoard}) {
        SavedBoard board(prefs, keys);
        const BoardSnapshot snapshot = board.Read();
        if (snapshot.startPowers.size() < BoardGeometry::cubeCount ||
            snapshot.currentPowers.size() < BoardGeometry::cubeCount ||
            (keys.lockedCubes && snapshot.lockedCubes.size() < BoardGeometry::cubeCount))
            FuzzInput::Broken("a read board lacks entries");
        std::vector<SavedCube> cubes;
        for (int index = 0; index < BoardGeometry::cubeCount; index += 5)
            cubes.push_back({index, snapshot.startPowers[index], snapshot.currentPowers[index],
                             keys.lockedCubes && snapshot.lockedCubes[index]});
        board.Save(cubes);
        if (keys.lockedCubes) {
            board.SaveLocks(cubes);
            board.LockRow(BoardGeometry::rowCount - 1);
        }
    }
    wallet.Earn(1);
    prefs.Save();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TemporaryFolder folder("pyramid-fuzz-prefs");
    if (!folder.made()) FuzzInput::Broken("no scratch folder");
    const auto file = folder.path() / "prefs.sqlite";
    const std::string_view input = FuzzInput::Text(data, size);
    if (input.starts_with(sqliteHeader)) {
        FuzzInput::WriteFile(file, input);
    } else {
        WriteRecipe(file, input);
    }

    std::string inMemory;
    bool saved = false;
    {
        PreferenceStore prefs(file);
        PlayOn(prefs);
        saved = prefs.IsPersistent() && !prefs.HasUnsavedChanges();
        inMemory = prefs.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (!saved) return 0;
    PreferenceStore reopened(file);
    if (reopened.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) !=
        inMemory)
        FuzzInput::Broken("the saved store does not read back as the game left it");
    return 0;
}
