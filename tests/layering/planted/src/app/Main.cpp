#include "app/Main.h"

#include "platform/render/sdl/Window.h"
#include "scenes/BuildList.h"
