#include "services/TovikSDK.h"

#include <spdlog/spdlog.h>

#include "platform/SingleInstance.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkReachability.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/RegistrationReply.h"
#include "state/PrefKeys.h"

void TovikSDK::Awake() {
    BecomeSingleInstance(instance, *this);
}

void TovikSDK::OnDestroy() {
    LeaveSingleInstance(instance, *this);
}

void TovikSDK::Start() {
    const Services& services = world().services;
    if (services.backendUrl.empty() || !services.http || !services.prefs) {
        spdlog::info("No studio backend is set: this installation is not registered");
        return;
    }
    if (!services.reachability || !services.reachability->IsReachable()) {
        spdlog::info("No internet connection");
        return;
    }
    // Any value but 0 counts as registered: only a registration ever writes the key.
    if (services.prefs->GetInt(PrefKeys::playerSaved, 0) != 0) return;
    StartCoroutine(Upload(services.backendUrl + savePath));
}

// The post is abandoned, and nothing more is sent, if the object goes (the run ends) while it is
// out: the request lives in this routine.
Routine TovikSDK::Upload(std::string endpoint) {
    const Services& services = world().services;
    const HttpRequest request =
        services.http->PostForm(endpoint, {{gameIdField, services.applicationId}});
    co_await WaitUntil([&request] { return request.Done(); });
    const TransferOutcome outcome =
        request.Completed() ? TransferOutcome::Completed : TransferOutcome::Failed;
    if (!ReplyRegistersPlayer(outcome, request.Status())) {
        const std::string error = request.Error();
        spdlog::warn("The studio backend did not register the player: {}",
                     error.empty() ? "HTTP status " + std::to_string(request.Status()) : error);
        co_return;
    }
    // Not saved here: the next save point of the game makes it durable, and a run that ends
    // before one merely registers again.
    services.prefs->SetInt(PrefKeys::playerSaved, 1);
    spdlog::info("Registered this installation with the studio backend");
}
