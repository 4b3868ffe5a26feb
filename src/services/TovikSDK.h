#pragma once

#include <string>

#include "platform/core/Component.h"

// Registers this installation with the studio's backend, once: when its object starts with a
// network connection and the player is not registered yet, it posts the app's identifier to the
// backend's save endpoint and, once the backend has accepted it, stores "PlayerSaved" 1. A failure
// is logged and tried again at the next start, never within the same run.
//
// One per run: it survives scene loads and a later copy destroys itself, so the check runs at the
// start of the run only. The post never holds up a frame; quitting while it is out abandons it.
class TovikSDK : public Component {
public:
    static inline TovikSDK* instance = nullptr;

    // The backend's save endpoint, after its "https://host[:port]", and the one field it reads.
    static constexpr const char* savePath = "/toviksdk/save.php";
    static constexpr const char* gameIdField = "GameID";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine Upload(std::string endpoint);
};
