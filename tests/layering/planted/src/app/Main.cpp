#include "app/Main.h"

#include "app/host/Game.h"
#include "platform/render/sdl/Window.h"
#include "probe/HubView.h"
#include "state/Tags.h"
