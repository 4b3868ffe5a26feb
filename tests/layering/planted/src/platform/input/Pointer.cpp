#include "platform/input/Pointer.h"

#include <SDL2/SDL_events.h>
