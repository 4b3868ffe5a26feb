// The settings file: any bytes are either refused with Settings::Error or give settings that
// write themselves out and read back as the same.
#include <cstddef>
#include <cstdint>

#include "app/host/Settings.h"
#include "platform/files/TemporaryFolder.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TemporaryFolder folder("pyramid-fuzz-settings");
    if (!folder.made()) FuzzInput::Broken("no scratch folder");
    const auto file = folder.path() / "settings.json";
    FuzzInput::WriteFile(file, FuzzInput::Text(data, size));
    Settings settings;
    try {
        settings = Settings::Load(file);
    } catch (const Settings::Error&) {
        return 0;
    }
    const nlohmann::json written = settings.ToJson();
    Settings reread;
    try {
        reread = Settings::FromJson(written, "the settings written back");
    } catch (const Settings::Error&) {
        FuzzInput::Broken("settings the game accepted do not read back");
    }
    if (reread.ToJson() != written) FuzzInput::Broken("settings change when written and read back");
    return 0;
}
