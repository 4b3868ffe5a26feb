#pragma once

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GamePlayPanelController.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "services/AdController.h"
#include "support/BoardSceneFixture.h"

// The real level scene with its hub and panels, and what the economy tests read of it.
class EconomyFixture : public BoardSceneFixture {
protected:
    // The pending claim is class-wide, as the advertising policy keeps it for the whole run.
    EconomyFixture() {
        ButtonHandler::firstStart = true;
        AdController::rewardType.clear();
        AdController::rewardAmount = 0;
    }

    ButtonHandler& Hub() { return *ButtonHandler::instance; }
    UpgradePanelController& Upgrades() {
        return *Hub().upgradePanel->GetComponent<UpgradePanelController>();
    }
    int Coins() { return prefs->GetInt("Collectable"); }
    void SetCoins(int coins) { prefs->SetInt("Collectable", coins); }

    static std::string TextOf(GameObject* object, int child) {
        return object->transform().GetChild(child)->gameObject().GetComponent<Text>()->text;
    }
    // The analytics events of that name, or the attribution events when name is empty.
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& event : analytics.Events()) {
            const bool attribution = event["kind"] == "attribution";
            if (name.empty() ? attribution : !attribution && event["name"] == name)
                found.push_back(event);
        }
        return found;
    }
};
