#include "platform/files/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        reason = error.message();
        return;
    }
    // mkdtemp picks a name nobody else holds and makes the folder in one step, readable only by us.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        reason = std::strerror(errno);
        return;
    }
    folder = name.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
