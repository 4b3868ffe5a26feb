#pragma once

#include <filesystem>
#include <string>

// A new, empty folder of our own under the system's temporary folder, removed with everything in
// it when this goes: a run that must never touch the player's saves plays here.
class TemporaryFolder {
public:
    // Check made() before use; error() says why it could not be made.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool made() const { return !folder.empty(); }
    const std::string& error() const { return reason; }
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    std::string reason;
};
