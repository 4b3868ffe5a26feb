/*
 * Puts a memory cache in front of a preference file. Getters, setters and deletes go to the cache
 * alone; the file is touched only while the store is constructed and in Save. The constructor
 * fills the cache and settles how later saves behave: through an open file, by trying to open it
 * again, or not at all. Save hands the cache's pending keys to the file and marks them saved once
 * the write has succeeded.
 */
#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <system_error>

PreferenceStore::PreferenceStore(std::filesystem::path file, Access access)
    : file_(std::move(file)), readOnly_(access == Access::ReadOnly) {
    std::error_code ignored;
    // Taken before Connect, which may move a damaged file aside and put a fresh one in its place,
    // so a later check would not tell what was there at launch. The error_code overload keeps a
    // failed check from throwing; it then counts as no file.
    const bool fileThere = std::filesystem::is_regular_file(file_.Path(), ignored);
    std::string reason;
    PrefValues stored;
    // A missing file is no failure here: the cache starts from an empty set and nothing is logged.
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
    // Save tests this flag before it would reconnect, so it holds for the whole run. With a folder
    // at the path, fileThere is false and each save with pending writes still tries to connect.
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

// The class cannot be copied or moved; this return works because the object is built directly in
// the caller's storage.
PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(NoFile{}); }

// Does not save: pending changes are lost unless the owner calls Save first.
PreferenceStore::~PreferenceStore() {
    if (HasUnsavedChanges()) {
        spdlog::debug("Preference store {} closed with unsaved changes", file_.Path().string());
    }
}

// Runs only from Save, when the cache already holds unsaved changes, so the values read go in
// through TakeUntouched and not the constructor's Load.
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

// Fail, fail, success, fail logs an error, a debug line, nothing, then an error again, because a
// successful write in Save resets the flag.
void PreferenceStore::ReportFailure(const std::string& message) {
    if (failureReported_) {
        spdlog::debug("{}", message);
        return;
    }
    spdlog::error("{}", message);
    failureReported_ = true;
}

bool PreferenceStore::Save() {
    // Comes before the other checks, so with nothing pending even a read-only or unopened store
    // reports success.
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
    // The order matters: an open file skips both tests, and an unread file refuses before
    // Reconnect can open it.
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
    // Must follow the write: the pending keys are what a retry works from after a failure.
    cache_.MarkSaved();
    failureReported_ = false;
    // Runs last, when the store already counts as saved. Saves with nothing pending and in-memory
    // saves return earlier and do not call it.
    if (committed) committed();
    return true;
}

bool PreferenceStore::HasUnsavedChanges() const { return cache_.HasPendingWrites(); }

// Also false in read-only access, even after a good read, since that path never calls Connect.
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

// Stored as an int, so true is the same write as SetInt with 1.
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
