#include "app/replay/Player.h"

#include "app/host/Game.h"
#include "platform/ui/Button.h"
#include "probe/HubView.h"
#include "state/Tags.h"
