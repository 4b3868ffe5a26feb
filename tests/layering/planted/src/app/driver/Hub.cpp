#include "app/driver/Hub.h"

#include "probe/Finger.h"
#include "progress/ButtonHandler.h"
#include "scenes/HubCanvas.h"
#include "state/Wallet.h"
