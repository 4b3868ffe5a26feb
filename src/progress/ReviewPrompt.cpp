/*
 * Checks every condition before it writes anything, so a counter that does not qualify leaves the
 * store untouched and the prompt still available.
 */
#include "progress/ReviewPrompt.h"

#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/RemoteVariables.h"
#include "state/PrefKeys.h"

bool ReviewPrompt::OfferAt(int counter) {
    if (prefs.GetBool(PrefKeys::appRaterShown) || counter == 0 ||
        counter != RemoteVariables::rate_us_level)
        return false;
    prefs.SetBool(PrefKeys::appRaterShown, true);
    prefs.Save();
    if (reviewManager) world.Instantiate(reviewManager);
    return true;
}
