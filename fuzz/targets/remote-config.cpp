// The remote configuration file: any bytes give a configuration (empty when broken), every
// tuning value the game reads from it stays within the range the game plays with, and the
// values in force describe themselves as JSON.
#include <cstddef>
#include <cstdint>

#include "platform/analytics/RemoteConfig.h"
#include "platform/files/TemporaryFolder.h"
#include "services/RemoteVariables.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TemporaryFolder folder("pyramid-fuzz-remote");
    if (!folder.made()) FuzzInput::Broken("no scratch folder");
    const auto file = folder.path() / "remote_config.json";
    FuzzInput::WriteFile(file, FuzzInput::Text(data, size));

    const RemoteConfig config = RemoteConfig::FromFile(file);
    RemoteVariables::SetRemoteVariables(config);
    (void)RemoteVariables::ToJson().dump();
    (void)config.ToJson().dump();
    RemoteVariables::ResetValues();

    // The driver's `remote KEY VALUE` reads its value through the same parser.
    try {
        (void)RemoteConfig::ParseJson(FuzzInput::Text(data, size)).dump();
    } catch (const nlohmann::json::exception&) {
    } catch (const RemoteConfig::NestedTooDeep&) {}
    return 0;
}
