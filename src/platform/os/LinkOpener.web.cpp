#include "platform/os/LinkOpener.h"

#include <emscripten.h>
#include <spdlog/spdlog.h>

// In a browser the link opens in a new tab (or the app it belongs to, as the phone decides); the
// game's page stays where it is.
LinkOpener::LinkOpener(std::optional<std::string> program) : program(std::move(program)) {}

LinkOpener::~LinkOpener() = default;

bool LinkOpener::Open(const std::string& link) {
    if (!program) {
        spdlog::info("No desktop to open the link on: {}", link);
        return true;
    }
    spdlog::info("Opening {} in a new tab", link);
    // With "noopener" the browser answers null whether or not the tab opened: nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, link.c_str());
    return true;
}

void LinkOpener::ReapFinished() {}
