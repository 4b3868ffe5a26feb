/*
 * Checks a preference store kept in an SQLite file: most tests write through one PreferenceStore,
 * let it go out of scope, then open a second one on the same path to see what reached the disk.
 * The fixture gives a test its own temporary folder and swaps spdlog's default logger for a ring
 * buffer, so that warnings and errors can be counted. Trouble is made from outside the store, by
 * raw SQL, overwritten bytes, a competing lock, an injected file system fault or a killed writer
 * process. Such trouble has to be in place before the store that should meet it is constructed or
 * saved.
 */
#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/BitCast.h"
#include "support/FaultyFileSystem.h"

// GoogleTest prints entries through this when a comparison fails. The visitor turns whichever type
// the variant holds into JSON. The replace handler matters for strings that are not valid UTF-8:
// the default handler would throw while a failure is being reported. A NaN prints as null.
static void PrintTo(const PrefEntry& entry, std::ostream* out) {
    nlohmann::json value = std::visit([](const auto& v) { return nlohmann::json(v); }, entry.value);
    *out << '"' << entry.key << "\" " << PreferenceStore::TypeName(entry.type) << ' '
         << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A file that cannot be opened reads as an empty string, just like an empty file, so a comparison
// against it says nothing about whether the file exists.
static std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next reader sees all the bytes. The parent folder must exist already.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns void because ASSERT_EQ needs that; a failed open leaves only this helper, and the
// calling test goes on with the failure recorded. A file that does not exist is created by
// sqlite3_open.
static void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

static std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> moved;
    // Recursive because most tests keep the store in a subfolder of the one they pass. The folder
    // itself must exist, or the iterator throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

// Holds an exclusive SQLite lock on a file, the way another program writing to it would. With a
// write-ahead log a writer keeps nobody from reading; a program that takes the whole file keeps
// everyone else out, and can take it only while nobody else has it open.
class PrefsFileLock {
public:
    enum class Reach { Writing, WholeFile };

    explicit PrefsFileLock(const std::filesystem::path& file, Reach reach = Reach::Writing) {
        sqlite3_open(file.c_str(), &db_);
        const char* sql = reach == Reach::WholeFile
                              ? "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"
                              : "BEGIN EXCLUSIVE";
        // A lock that could not be taken is remembered rather than thrown, so a test asserts
        // Locked() before it trusts the result of a refused save.
        locked_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~PrefsFileLock() {
        // Nothing was written under the lock, so rolling back leaves the file's content as it was.
        // The result is ignored: without a transaction there is nothing to roll back.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    PrefsFileLock(const PrefsFileLock&) = delete;
    PrefsFileLock& operator=(const PrefsFileLock&) = delete;

    bool Locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own buffer;
        // afterwards the pattern holds the name of the folder it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // A folder that does not exist yet, as on a first launch.
        file_ = dir_ / "saves" / "store.db";
        previousLogger_ = spdlog::default_logger();
        // The sink keeps the newest 256 messages and drops older ones, so counts of logged lines
        // hold only for a test that logs fewer than that.
        logSink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("prefs-test", logSink_));
    }

    void TearDown() override {
        // The default logger is global to the process, so it is put back before the next test. The
        // folder is removed with an error code because a failed clean-up must not throw.
        spdlog::set_default_logger(previousLogger_);
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }

    std::vector<std::string> Logged(spdlog::level::level_enum level) const {
        std::vector<std::string> lines;
        // The ring buffer hands out its messages oldest first, and only an exact level match
        // counts: asking for warnings does not return errors. The payload is a view without a
        // terminating zero, so its size goes along.
        for (const auto& message : logSink_->last_raw()) {
            if (message.level == level) {
                lines.emplace_back(message.payload.data(), message.payload.size());
            }
        }
        return lines;
    }
    std::vector<std::string> Warnings() const { return Logged(spdlog::level::warn); }

    // Forgets what was logged so far by installing a new sink. The saved previous logger is left
    // alone, so TearDown still restores the one from before the test.
    void StartLogAfresh() {
        logSink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("prefs-test", logSink_));
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::shared_ptr<spdlog::logger> previousLogger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logSink_;
};

TEST_F(PreferenceStoreTest, EveryTypeSurvivesReopen) {
    {
        PreferenceStore store(file_);
        // The empty string is a key like any other and must survive the trip.
        store.SetInt("", 5);
        store.SetInt("int.max", INT_MAX);
        store.SetInt("int.min", INT_MIN);
        store.SetBool("bool.on", true);
        store.SetBool("bool.off", false);
        store.SetFloat("float", 1.1f);
        // The length is given because of the zero byte inside: three letters, two bytes for the
        // accented one, the zero and four more letters make 10. Built from the literal alone, the
        // string would end after 5 bytes.
        store.SetString("string", std::string("caf\xc3\xa9\0tail", 10));
        store.SetString("string.empty", "");
        store.SetIntArray("ints", {INT_MIN, -1, 0, 1, INT_MAX});
        store.SetIntArray("ints.empty", {});
        store.SetBoolArray("bools", {true, false, false, true, true});
        store.SetBoolArray("bools.empty", {});
        store.SetString("'); DROP TABLE prefs; --", "key text is data, not SQL");
        ASSERT_TRUE(store.Save());
    }
    // The comparison depends on order: entries come sorted by the bytes of their keys, so the
    // empty key is first, the quote comes before the letters, and "bool.on" before "bools" because
    // a dot sorts below an s. Single bools come back as ints 0 and 1.
    const std::vector<PrefEntry> expected = {
        {"", PrefType::Int, 5},
        {"'); DROP TABLE prefs; --", PrefType::String, std::string("key text is data, not SQL")},
        {"bool.off", PrefType::Int, 0},
        {"bool.on", PrefType::Int, 1},
        {"bools", PrefType::Bools, std::vector<bool>{true, false, false, true, true}},
        {"bools.empty", PrefType::Bools, std::vector<bool>{}},
        {"float", PrefType::Float, 1.1f},
        {"int.max", PrefType::Int, INT_MAX},
        {"int.min", PrefType::Int, INT_MIN},
        {"ints", PrefType::Ints, std::vector<int>{INT_MIN, -1, 0, 1, INT_MAX}},
        {"ints.empty", PrefType::Ints, std::vector<int>{}},
        {"string", PrefType::String, std::string("caf\xc3\xa9\0tail", 10)},
        {"string.empty", PrefType::String, std::string()},
    };
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.Entries(), expected);
    EXPECT_EQ(reopened.GetFloat("float"), 1.1f);
    EXPECT_TRUE(reopened.GetBool("bool.on"));
    // The default is the opposite of the stored value, so a lookup that failed would show as true.
    EXPECT_FALSE(reopened.GetBool("bool.off", true));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PreferenceStoreTest, FloatsKeepTheirExactBits) {
    // These are values that a detour through text or a plain number column can change: SQLite, for
    // one, stores a NaN bound as a double as NULL.
    const std::vector<float> floats = {
        1.1f,
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
    };
    {
        PreferenceStore store(file_);
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store.SetFloat(fmt::format("f{}", i), floats[i]);
        }
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(file_);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(fmt::format("float {}", floats[i]));
        // A default that is none of the stored values makes a lost key fail the comparison instead
        // of passing as zero.
        float read = reopened.GetFloat(fmt::format("f{}", i), 12345.f);
        // Bits are compared because == would accept 0 for -0 and would reject a NaN even when it
        // came back unchanged.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]));
    }
}

// One value is saved, then another is written over the same key; leavesAChange is what
// HasUnsavedChanges must say between that write and the second Save.
struct RewriteCase {
    const char* name;
    PrefValue saved;
    PrefValue written;
    bool leavesAChange;
};

// The game writes its counters again and again with the values they already hold; only a write
// that changes what the file would hold may cost a save, and -0 and a NaN are values of their own.
TEST_F(PreferenceStoreTest, RewritingTheSavedValueLeavesNothingToSave) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Several pairs sit where plain equality misleads: 0 == -0 would hide a real change, NaN !=
    // NaN would report one that is not there, and 1 and 1.f differ only in their type.
    const RewriteCase cases[] = {
        {"the same int", 7, 7, false},
        {"another int", 7, 8, true},
        {"the same string", std::string("a"), std::string("a"), false},
        {"the same ints", std::vector<int>{1, 2}, std::vector<int>{1, 2}, false},
        {"ints one longer", std::vector<int>{1, 2}, std::vector<int>{1, 2, 0}, true},
        {"the same bools", std::vector<bool>{true}, std::vector<bool>{true}, false},
        {"the same float", 0.5f, 0.5f, false},
        {"-0 over 0", 0.f, -0.f, true},
        {"the same NaN", nan, nan, false},
        {"a float over the int of that value", 1, 1.f, true},
    };
    for (const RewriteCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Even the test's own folder goes, so each case starts without a file and the store has to
        // make the folders itself.
        std::filesystem::remove_all(dir_);
        {
            PreferenceStore store(file_);
            store.SetValue("key", testCase.saved);
            ASSERT_TRUE(store.Save());
            store.SetValue("key", testCase.written);
            // Has to be asked before the next Save, which clears the pending state whatever the
            // answer was.
            EXPECT_EQ(store.HasUnsavedChanges(), testCase.leavesAChange);
            ASSERT_TRUE(store.Save());
        }
        PreferenceStore reopened(file_);
        const std::vector<PrefEntry> entries = reopened.Entries();
        ASSERT_EQ(entries.size(), 1u);
        const PrefValue& read = entries[0].value;
        EXPECT_EQ(read.index(), testCase.written.index());
        // Floats are compared by their bits again, as comparing the variants would fail for the
        // NaN and would take 0 for -0.
        if (const float* value = std::get_if<float>(&read)) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*value),
                      std::bit_cast<std::uint32_t>(std::get<float>(testCase.written)));
        } else {
            EXPECT_EQ(read, testCase.written);
        }
    }
}

// Stores saved by earlier versions of the game kept a rollback journal beside the file.
TEST_F(PreferenceStoreTest, AStoreKeptWithARollbackJournalOpensAndSavesAsBefore) {
    // SQLite creates a file but not its folder, and here no store has run yet to make one.
    std::filesystem::create_directories(file_.parent_path());
    ExecSql(file_,
            "PRAGMA journal_mode = DELETE;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
            "WITHOUT ROWID;"
            "PRAGMA application_id = 1348031056; PRAGMA user_version = 1;"
            "INSERT INTO prefs VALUES ('level', 'int', 4), ('name', 'string', 'ann')");
    {
        PreferenceStore store(file_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level"), 4);
        store.SetInt("level", 5);
        ASSERT_TRUE(store.Save());
    }
    // A different journal mode is not damage: the file is used in place, and the untouched "name"
    // row must come through the save next to the changed one.
    EXPECT_TRUE(MovedAside(dir_).empty());
    PreferenceStore reopened(file_);
    const std::vector<PrefEntry> expected = {{"level", PrefType::Int, 5},
                                             {"name", PrefType::String, std::string("ann")}};
    EXPECT_EQ(reopened.Entries(), expected);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PreferenceStoreTest, OnlySavedWritesSurvive) {
    {
        PreferenceStore store(file_);
        store.SetInt("coins", 10);
        store.SetString("name", "saved");
        ASSERT_TRUE(store.Save());
        // The store is destroyed without another Save, so this write, the new key and the delete
        // are all dropped: coins falls back from 99 to 10 and "name" returns.
        store.SetInt("coins", 99);
        store.SetInt("unsaved", 1);
        store.DeleteKey("name");
        EXPECT_EQ(store.GetInt("coins"), 99) << "writes are visible before Save";
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("coins"), 10);
    EXPECT_EQ(reopened.GetString("name"), "saved");
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    EXPECT_FALSE(reopened.HasUnsavedChanges());
}

// Calls the getter for `type` with a default no stored value equals, and returns what it read.
static nlohmann::json ReadAs(const PreferenceStore& store, std::string_view key, PrefType type) {
    // Each getter's result converts to JSON, so that one comparison serves all five types. The
    // return after the switch is reached only by a value outside the enum.
    switch (type) {
        case PrefType::Int:
            return store.GetInt(key, -99);
        case PrefType::Float:
            return store.GetFloat(key, -9.5f);
        case PrefType::String:
            return store.GetString(key, "default");
        case PrefType::Ints:
            return store.GetIntArray(key, {-9});
        case PrefType::Bools:
            return store.GetBoolArray(key, {false, false, false});
    }
    return nullptr;
}

TEST_F(PreferenceStoreTest, ReadingWithAnotherTypesGetterGivesTheDefault) {
    PreferenceStore store(file_);
    store.SetInt("int", 7);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");
    store.SetIntArray("ints", {1, 2});
    store.SetBoolArray("bools", {true});
    const PrefType types[] = {PrefType::Int, PrefType::Float, PrefType::String, PrefType::Ints,
                              PrefType::Bools};
    // Serves as the expected value where the stored type and the getter's type agree; the keys are
    // the type names, so TypeName leads to the right entry.
    nlohmann::json stored = store.ToJson();
    for (PrefType storedType : types) {
        std::string key(PreferenceStore::TypeName(storedType));
        for (PrefType getterType : types) {
            SCOPED_TRACE(fmt::format("{} read as {}", key, PreferenceStore::TypeName(getterType)));
            // Of the 25 combinations, the 5 matching ones must give the stored value. The other 20
            // must give what the same getter returns for a key that does not exist, which is its
            // default.
            nlohmann::json expected = storedType == getterType
                                          ? stored[key]["value"]
                                          : ReadAs(store, "missing", getterType);
            EXPECT_EQ(ReadAs(store, key, getterType), expected);
        }
    }
    // Bools read ints; any other type, or an int other than 1, is not true.
    EXPECT_TRUE(store.GetBool("float", true));
    // The int 7 can be read as a bool and is not 1, so it gives false in spite of the default. The
    // float above is a type mismatch and gives back the default, true.
    EXPECT_FALSE(store.GetBool("int", true));
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheKey) {
    {
        PreferenceStore store(file_);
        store.SetInt("volume", 3);
        ASSERT_TRUE(store.Save());
        store.SetString("volume", "loud");
        // The old int is gone from memory at once, before the save; after it the file must hold
        // one row for the key, not one for each type.
        EXPECT_EQ(store.GetInt("volume", -1), -1);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(file_);
    const std::vector<PrefEntry> expected = {{"volume", PrefType::String, std::string("loud")}};
    EXPECT_EQ(reopened.Entries(), expected);
}

TEST_F(PreferenceStoreTest, DeletesAreDurableAfterSave) {
    {
        PreferenceStore store(file_);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetInt("old", 3);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("drop");
        EXPECT_FALSE(store.HasKey("drop"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file_);
        EXPECT_EQ(store.GetInt("keep"), 1);
        EXPECT_FALSE(store.HasKey("drop"));
        // The wipe has to reach the file before the later write, or "fresh" would be erased with
        // the rest. "keep" and "old" were not deleted by name here, so only the wipe can remove
        // them.
        store.DeleteAll();
        store.SetInt("fresh", 4);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(file_);
    const std::vector<PrefEntry> expected = {{"fresh", PrefType::Int, 4}};
    EXPECT_EQ(reopened.Entries(), expected);
}

// Both kinds of pending change are covered, a write and a delete: neither may reach the file in
// the failed save, and neither may be forgotten afterwards.
TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesPendingForTheNextSave) {
    PreferenceStore store(file_);
    store.SetInt("level", 1);
    store.SetInt("stale", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("level", 2);
    store.DeleteKey("stale");
    {
        // The default reach is used because the store has the file open already, which rules out
        // taking the whole file. The scope ends the lock before the file is looked at and the save
        // tried again.
        PrefsFileLock lock(file_);
        ASSERT_TRUE(lock.Locked());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("level"), 2);
    {
        // A second store shows what is on disk while the first still holds its unsaved changes in
        // memory.
        PreferenceStore onDisk(file_);
        EXPECT_EQ(onDisk.GetInt("level"), 1) << "a failed Save must write nothing";
        EXPECT_TRUE(onDisk.HasKey("stale"));
    }
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("level"), 2);
    EXPECT_FALSE(reopened.HasKey("stale"));
}

TEST_F(PreferenceStoreTest, FileLockedByAnotherProgramIsLeftAlone) {
    {
        PreferenceStore store(file_);
        store.SetInt("level", 7);
        ASSERT_TRUE(store.Save());
    }
    // Read before the lock is taken, and again only as the last step: on POSIX systems, closing a
    // descriptor of a file gives up the process's own record locks on it.
    std::string before = ReadBytes(file_);
    PrefsFileLock lock(file_, PrefsFileLock::Reach::WholeFile);
    ASSERT_TRUE(lock.Locked());
    PreferenceStore store(file_);
    // A busy file cannot be read at all here, so the store runs in memory. It must not take the
    // refusal for damage, since moving the file would pull it from under the program using it.
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("level", 8);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(MovedAside(dir_).empty());
    EXPECT_EQ(ReadBytes(file_), before);
}

// Make builds the file at the given path; movedAside is false where there is nothing to preserve.
struct DamagedFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool movedAside;
};

// Each key gets 200 copies of one letter, cycling through a to z, so 300 keys carry 60000 bytes of
// values and spread over many pages. The store is closed on return, so callers can edit the file
// directly.
static void MakeValidStore(const std::filesystem::path& file, int keys) {
    PreferenceStore store(file);
    for (int i = 0; i < keys; ++i) {
        store.SetString(fmt::format("key{:04}", i), std::string(200, 'a' + i % 26));
    }
    store.Save();
}

TEST_F(PreferenceStoreTest, UnusableFileIsMovedAsideAndStoreStartsEmpty) {
    const DamagedFileCase cases[] = {
        {"random bytes",
         [](const std::filesystem::path& file) {
             // A fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) {
                 byte = static_cast<char>(random());
             }
             WriteBytes(file, bytes);
         },
         true},
        {"SQLite database of another program",
         [](const std::filesystem::path& file) {
             ExecSql(file,
                     "CREATE TABLE scores (name TEXT, points INTEGER);"
                     "INSERT INTO scores VALUES ('ann', 12)");
         },
         true},
        {"store with a damaged page",
         [](const std::filesystem::path& file) {
             MakeValidStore(file, 300);
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Overwrites the second page, bytes 4096 to 8191, and keeps the first with its SQLite
             // header. The file therefore still looks like a database, and the damage shows only
             // when the content is read.
             bytes.replace(4096, 4096, std::string(4096, '\xff'));
             WriteBytes(file, bytes);
         },
         true},
        {"store from a newer game version",
         [](const std::filesystem::path& file) {
             MakeValidStore(file, 1);
             // Stores with user_version 1 open normally, as the rollback journal test shows; a
             // higher number means a layout this store must not touch.
             ExecSql(file, "PRAGMA user_version = 2");
         },
         true},
        {"zero-length file", [](const std::filesystem::path& file) { WriteBytes(file, ""); },
         false},
    };
    for (const DamagedFileCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Also removes the file the previous case had moved aside, so the count below belongs to
        // this case alone.
        std::filesystem::remove_all(dir_ / "saves");
        std::filesystem::create_directories(dir_ / "saves");
        testCase.make(file_);
        // Taken before the store opens the file, to prove that the copy moved aside is the
        // player's file byte for byte.
        std::string original = ReadBytes(file_);
        // Some cases build their file with a store of their own; starting the log here keeps the
        // count to what the store under test says.
        StartLogAfresh();
        {
            PreferenceStore store(file_);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("after", 1);
            EXPECT_TRUE(store.Save());
        }
        std::vector<std::filesystem::path> moved = MovedAside(dir_);
        std::vector<std::string> warnings = Warnings();
        if (testCase.movedAside) {
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadBytes(moved[0]), original);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(moved[0].string()), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(moved.empty());
            EXPECT_TRUE(warnings.empty());
        }
        PreferenceStore reopened(file_);
        EXPECT_EQ(reopened.GetInt("after"), 1);
        // A second launch must not move the replacement aside as well, which would repeat the loss
        // at every start.
        EXPECT_EQ(MovedAside(dir_).size(), moved.size()) << "the fresh store must be valid";
    }
}

// Where the store's trouble lies, and how it is cleared again.
struct StoreTrouble {
    const std::filesystem::path& dir;
    const std::filesystem::path& file;
    FaultyFileSystem& fileSystem;
};

// make brings the trouble about before the store is constructed, and clear ends it while that
// store is still alive, so the same object is tested in both states.
struct OpenFailureCase {
    const char* name;
    bool intactStore;  // the player's store is there, intact, before the trouble starts
    std::function<void(StoreTrouble&)> make;
    std::function<void(StoreTrouble&)> clear;
};

static void Inject(StoreTrouble& trouble, FaultyFileSystem::Fault fault) {
    trouble.fileSystem.fault = fault;
}

TEST_F(PreferenceStoreTest, TroubleThatIsNotDamagePlaysOnInMemoryAndNeverWritesOverAnUnreadStore) {
    using Fault = FaultyFileSystem::Fault;
    const OpenFailureCase cases[] = {
        {"a folder where the store should be", false,
         [](StoreTrouble& t) { std::filesystem::create_directories(t.file); },
         [](StoreTrouble& t) { std::filesystem::remove(t.file); }},
        {"a file where the store's folder should be", false,
         [](StoreTrouble& t) { WriteBytes(t.file.parent_path(), "not a folder"); },
         [](StoreTrouble& t) { std::filesystem::remove(t.file.parent_path()); }},
        {"opening the store is refused", true,
         [](StoreTrouble& t) { Inject(t, Fault::RefuseOpen); },
         [](StoreTrouble& t) { Inject(t, Fault::None); }},
        {"reading the store fails", true, [](StoreTrouble& t) { Inject(t, Fault::ReadError); },
         [](StoreTrouble& t) { Inject(t, Fault::None); }},
        {"the disk is full and there is no store yet", false,
         [](StoreTrouble& t) { Inject(t, Fault::DiskFull); },
         [](StoreTrouble& t) { Inject(t, Fault::None); }},
        {"the disk is full under an intact store", true,
         [](StoreTrouble& t) { Inject(t, Fault::DiskFull); },
         [](StoreTrouble& t) { Inject(t, Fault::None); }},
    };
    for (const OpenFailureCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (testCase.intactStore) {
            PreferenceStore store(file_);
            store.SetInt("coins", 127);
            store.SetInt("level", 1);
            ASSERT_TRUE(store.Save());
        }
        // Without an intact store there are no bytes to protect, and the empty string is not
        // compared with anything.
        const std::string before = testCase.intactStore ? ReadBytes(file_) : "";
        StartLogAfresh();
        FaultyFileSystem fileSystem;  // outlives the store, which keeps using it
        StoreTrouble trouble{dir_, file_, fileSystem};
        testCase.make(trouble);
        bool unreadAtStart = false;
        {
            PreferenceStore store(file_);
            store.SetInt("level", 2);
            EXPECT_EQ(store.GetInt("level"), 2) << "the run goes on in memory";
            EXPECT_FALSE(store.Save());
            EXPECT_FALSE(store.Save());
            EXPECT_TRUE(MovedAside(dir_).empty()) << "nothing here is damage";
            if (testCase.intactStore) {
                EXPECT_TRUE(ReadBytes(file_) == before) << "the intact store is untouched";
            }
            const std::vector<std::string> errors = Logged(spdlog::level::err);
            // The constructor and two saves all meet the same trouble, yet the player's log gets a
            // single error. The loop below runs over the list instead of indexing it, so an empty
            // list fails here without reading past its end.
            EXPECT_EQ(errors.size(), 1u) << "said once, however many saves fail";
            for (const std::string& error : errors) {
                EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
            }

            // A run that never read the player's store must not write its fresh state over it.
            unreadAtStart = testCase.intactStore && !store.IsPersistent();
            // Comes after the IsPersistent check, which has to describe the store as it was under
            // the trouble.
            testCase.clear(trouble);
            // Saving works again unless an existing store went unread. There the file holds coins
            // 127 and level 1 while memory holds only level 2, so a save would lose the coins; it
            // must go on failing even though the disk is well again.
            EXPECT_EQ(store.Save(), !unreadAtStart);
        }
        PreferenceStore reopened(file_);
        if (unreadAtStart) {
            EXPECT_TRUE(ReadBytes(file_) == before) << "the next launch finds the store as it was";
            EXPECT_EQ(reopened.GetInt("level"), 1);
            EXPECT_EQ(reopened.GetInt("coins", -1), 127);
        } else {
            EXPECT_EQ(reopened.GetInt("level"), 2) << "the save holds everything written";
        }
        EXPECT_TRUE(MovedAside(dir_).empty());
    }
}

// Left where the last run closed it: its log folded back into the file and gone.
static std::vector<std::string> SideFiles(const std::filesystem::path& file) {
    // Lists the suffixes of SQLite's companion files that exist: a rollback journal, or the
    // write-ahead log and its shared memory index. An empty result means the main file holds
    // everything by itself.
    std::vector<std::string> found;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (std::filesystem::exists(file.string() + suffix)) found.push_back(suffix);
    return found;
}

// A store the run cannot write, with its log, but can read: a full disk or a read-only folder.
// The saved game plays on in memory, said once; nothing of the file changes, and once the file
// can be written again the next save holds everything.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenPlaysTheSavedGameInMemory) {
    {
        PreferenceStore store(file_);
        store.SetInt("coins", 5000);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }
    // A precondition: the byte comparisons below look at the main file only, and would prove
    // little if part of the saved game were still in a log beside it.
    ASSERT_TRUE(SideFiles(file_).empty());
    const std::string before = ReadBytes(file_);
    FaultyFileSystem fileSystem;
    fileSystem.fault = FaultyFileSystem::Fault::NoSideFiles;
    {
        PreferenceStore store(file_);
        // Not persistent, yet the saved values are there. That is the difference from a store that
        // could not be read: memory holds the whole game, so a later save can lose nothing.
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("coins"), 5000) << "the saved game, not a fresh one";
        store.SetInt("level", 4);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        const std::vector<std::string> errors = Logged(spdlog::level::err);
        ASSERT_EQ(errors.size(), 1u) << "said once";
        EXPECT_NE(errors[0].find("progress is not being saved"), std::string::npos) << errors[0];
        EXPECT_TRUE(ReadBytes(file_) == before);

        fileSystem.fault = FaultyFileSystem::Fault::None;
        // The same object recovers without being reopened; it writes level 4 and must leave the
        // 5000 coins it had loaded.
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("level"), 4);
    EXPECT_EQ(reopened.GetInt("coins"), 5000);
}

// A run that may not be the store's only writer reads it and writes nothing of it; with no file
// there it plays a fresh game and makes none.
TEST_F(PreferenceStoreTest, ReadOnlyAccessReadsTheSavedGameAndNeverWrites) {
    {
        PreferenceStore store(file_);
        store.SetInt("coins", 5000);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadBytes(file_);
    {
        PreferenceStore store(file_, PreferenceStore::Access::ReadOnly);
        EXPECT_EQ(store.GetInt("coins"), 5000);
        store.SetInt("coins", 7000);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(ReadBytes(file_) == before);
    EXPECT_EQ(PreferenceStore(file_).GetInt("coins"), 5000);
    // The save fails here too, but by request, so unlike the full disk and the refused open it is
    // not logged as an error.
    EXPECT_TRUE(Logged(spdlog::level::err).empty()) << "the caller says why it reads only";

    const std::filesystem::path absent = dir_ / "other" / "store.db";
    {
        PreferenceStore store(absent, PreferenceStore::Access::ReadOnly);
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("coins", 1);
        EXPECT_FALSE(store.Save());
    }
    // Checks the parent folder, not just the file: read-only access must not even prepare a place
    // for a store.
    EXPECT_FALSE(std::filesystem::exists(absent.parent_path()));
}

// A store cut short loses the row its last page held, not the file.
TEST_F(PreferenceStoreTest, ATruncatedStoreKeepsEveryRowItStillHolds) {
    {
        PreferenceStore store(file_);
        for (int i = 0; i < 40; ++i) store.SetInt(fmt::format("key{:02}", i), i);
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadBytes(file_);
    // Drops one byte. SQLite fills a page with rows from its end backwards, so that byte belongs
    // to a single row: 40 entries become 39, with one warning, and the file stays in use.
    WriteBytes(file_, bytes.substr(0, bytes.size() - 1));

    PreferenceStore store(file_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Entries().size(), 39u);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(MovedAside(dir_).empty());
}

TEST_F(PreferenceStoreTest, UnreadableRowsAreSkippedAndTheRestIsKept) {
    {
        PreferenceStore store(file_);
        store.SetInt("coins", 40);
        ASSERT_TRUE(store.Save());
    }
    // Each row fails for its own reason: text where an int belongs, an unknown type name, 2 to the
    // power of 32, which a 32-bit int cannot hold, three bytes that make no whole four-byte int,
    // and a bool byte of 2.
    ExecSql(file_,
            "INSERT INTO prefs VALUES ('int as text', 'int', 'abc'), ('odd type', 'colour', 1),"
            "('int too big', 'int', 4294967296), ('ints torn', 'ints', x'010203'),"
            "('bools not 0 or 1', 'bools', x'0102')");
    PreferenceStore store(file_);
    const std::vector<PrefEntry> expected = {{"coins", PrefType::Int, 40}};
    EXPECT_EQ(store.Entries(), expected);
    // One warning for each of the five rows; the good row beside them is kept and the file is not
    // moved aside.
    EXPECT_EQ(Warnings().size(), 5u);
    EXPECT_TRUE(MovedAside(dir_).empty());
}

TEST_F(PreferenceStoreTest, ToJsonDescribesEveryEntry) {
    PreferenceStore store(file_);
    store.SetInt("i", -3);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "hi");
    store.SetIntArray("ia", {4, 5});
    store.SetBoolArray("ba", {true, false});
    // The float is 0.5 because it is exact in both float and double; 0.1f widened to a double
    // would not equal the literal 0.1.
    nlohmann::json expected = {
        {"i", {{"type", "int"}, {"value", -3}}},
        {"f", {{"type", "float"}, {"value", 0.5}}},
        {"s", {{"type", "string"}, {"value", "hi"}}},
        {"ia", {{"type", "ints"}, {"value", {4, 5}}}},
        {"ba", {{"type", "bools"}, {"value", {true, false}}}},
    };
    EXPECT_EQ(store.ToJson(), expected);
}

// Each generation rewrites a few values, adds and deletes keys, and carries enough text that a
// Save spans several database pages, so a torn write would show up as a mix of generations.
static void ApplyGeneration(PreferenceStore& store, int generation) {
    // The result depends only on the number and the state before it, so generations 1 to n applied
    // in order give equal entries in any fresh store. Generation 7, for example, writes 6007 times
    // h and seven 7s, sets slot2 and deletes slot4, which generation 4 had set.
    store.SetInt("generation", generation);
    store.SetFloat("ratio", static_cast<float>(generation) * 0.37f);
    store.SetString("padding", std::string(6000 + generation % 97, 'a' + generation % 26));
    store.SetIntArray("history", std::vector<int>(generation % 9, generation));
    store.SetBoolArray("flags", {generation % 2 == 0, generation % 3 == 0});
    store.SetInt(fmt::format("slot{}", generation % 5), generation);
    store.DeleteKey(fmt::format("slot{}", (generation + 2) % 5));
    for (int i = 0; i < 20; ++i) {
        store.SetInt(fmt::format("bulk{:02}", i), generation * 100 + i);
    }
}

// Exit codes that tell a refused save from a broken pipe; the parent prints the code when the
// writer ends with anything but 0.
static constexpr int kWriterSaveFailed = 2;
static constexpr int kWriterReportFailed = 3;

// Runs in the forked child and leaves through _exit, so the test framework's exit handlers and
// buffered output inherited from the parent are not run a second time.
[[noreturn]] static void RunWriter(const std::filesystem::path& file, int reportFd) {
    PreferenceStore store(file);
    for (int generation = 1; generation < 100000; ++generation) {
        ApplyGeneration(store, generation);
        if (!store.Save()) {
            _exit(kWriterSaveFailed);
        }
        // Reported only after Save has returned, so a number in the pipe stands for a save that
        // was completed. A kill between the two steps leaves the file one generation ahead of the
        // reports.
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) {
            _exit(kWriterReportFailed);
        }
    }
    _exit(0);
}

// Appends every complete report to `generations`; stops after `limit` reports or at end of pipe.
static void ReadReports(int fd, std::vector<int>& generations, std::size_t limit) {
    std::string pending;
    char buffer[4096];
    while (generations.size() < limit) {
        // With a limit, only the bytes still needed for one number are requested, so later reports
        // stay in the pipe for the next call. Without one, the pipe is drained a full buffer at a
        // time.
        std::size_t wanted = limit == SIZE_MAX ? sizeof buffer : sizeof(int) - pending.size();
        ssize_t count = read(fd, buffer, wanted);
        // End of pipe arrives only when every writing end is closed, so the caller must have
        // closed its own copy first.
        if (count <= 0) {
            return;
        }
        pending.append(buffer, count);
        // A read can end inside a number: ten bytes with four-byte ints give two reports and leave
        // two bytes for the next round.
        while (pending.size() >= sizeof(int)) {
            int generation = 0;
            std::memcpy(&generation, pending.data(), sizeof generation);
            generations.push_back(generation);
            pending.erase(0, sizeof generation);
        }
    }
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesExactlyTheLastCompletedSave) {
    constexpr int kTrials = 40;
    // The seed fixes the delays, but where a kill lands still depends on how the processes are
    // scheduled, which is why there are many trials and two accepted outcomes.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    // Never saved: it replays the generations in this process only to produce the expected
    // entries.
    PreferenceStore oracle(dir_ / "oracle.db");
    // The index is the generation number, and index 0 is the empty store from before the first
    // save.
    std::vector<std::vector<PrefEntry>> snapshots = {{}};
    for (int trial = 0; trial < kTrials; ++trial) {
        std::filesystem::path file = dir_ / fmt::format("trial{}.db", trial);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        // Without this the parent would itself hold the pipe open, and the final drain would wait
        // forever for its end.
        close(fds[1]);
        std::vector<int> reports;
        // Most kills land in the burst of Saves; every fourth lands while the store is created.
        if (trial % 4 != 0) {
            ReadReports(fds[0], reports, 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports written before the kill stay readable after the writer's death. They are
        // collected only after waitpid, when no more can be added.
        ReadReports(fds[0], reports, SIZE_MAX);
        close(fds[0]);

        // A writer that got through all its generations before the kill is accepted too; the exit
        // codes for a failed save or report are not.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "writer exited with " << WEXITSTATUS(status);
        int last = reports.empty() ? 0 : reports.back();
        // Makes sure the entry after the last report exists as well: for last = 3 the list grows
        // to five entries, generations 0 to 4.
        while (snapshots.size() <= static_cast<std::size_t>(last) + 1) {
            ApplyGeneration(oracle, static_cast<int>(snapshots.size()));
            snapshots.push_back(oracle.Entries());
        }
        PreferenceStore reopened(file);
        std::vector<PrefEntry> entries = reopened.Entries();
        // The kill may have landed after a commit but before its report, so one generation more is
        // right as well. Anything else is a lost save or a mix of two. With no report at all, the
        // store must be empty or hold generation 1.
        EXPECT_TRUE(entries == snapshots[last] || entries == snapshots[last + 1])
            << "trial " << trial << ": last reported generation " << last << ", found generation "
            << reopened.GetInt("generation", 0);
    }
    EXPECT_TRUE(MovedAside(dir_).empty()) << "a killed writer must never look like damage";
}

// A tuning run's players keep their saves in memory: every save succeeds without a file, and
// nothing is logged as trouble.
TEST_F(PreferenceStoreTest, InMemoryEverySaveSucceedsWithoutAFile) {
    PreferenceStore store = PreferenceStore::InMemory();
    store.SetInt("Level", 3);
    store.SetIntArray("Powers", {1, 2});
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Succeeds and clears the pending changes although nothing is written anywhere.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.DeleteAll();
    store.SetString("Sound", "on");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetString("Sound"), "on");
    EXPECT_FALSE(store.HasKey("Level"));
    // Saves succeed here while IsPersistent is false, so that answer alone does not mean that
    // saving fails.
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(Logged(spdlog::level::err).empty());
    EXPECT_TRUE(Warnings().empty());
}
