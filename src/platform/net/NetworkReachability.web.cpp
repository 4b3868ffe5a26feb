#include "platform/net/NetworkReachability.h"

#include <emscripten.h>

// In a browser: what the browser says (navigator.onLine), which, like the interface list of a
// desktop, only tells that some network is there.
bool NetworkReachability::IsReachable() const { return forced ? *forced : MachineIsConnected(); }

bool NetworkReachability::MachineIsConnected() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}
