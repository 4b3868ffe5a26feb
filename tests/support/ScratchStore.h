#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

// A preference store in a folder of its own, removed afterwards: every test starts as a fresh
// install and leaves nothing behind.
class ScratchStore {
public:
    ScratchStore() : store(folder.path / "prefs.db") {}

    PreferenceStore& operator*() { return store; }
    PreferenceStore* operator->() { return &store; }
    PreferenceStore* get() { return &store; }

    // What the next launch would read from disk: only what was saved.
    std::unique_ptr<PreferenceStore> Reopen() const {
        return std::make_unique<PreferenceStore>(folder.path / "prefs.db");
    }

private:
    struct Folder {
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "pyramid-XXXXXX").string();
            path = mkdtemp(pattern.data());
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::filesystem::path path;
    };

    Folder folder;  // first, so the store closes before its folder goes
    PreferenceStore store;
};
