#include "leaderboard/MeterController.h"

#include "leaderboard/Standings.h"
#include "platform/World.h"
#include "services/RemoteVariables.h"

void MeterController::OnEnable() { SetMeter(); }

// Once more at the first frame: a meter shown while its scene is built reads the store before the
// hub has created the saved state.
void MeterController::Start() { SetMeter(); }

void MeterController::SetMeter() {
    if (!RemoteVariables::use_meter) {
        gameObject().SetActive(false);
        return;
    }
    Show(Standings::PlayerHeight(*world().services.prefs, 0));
}
