#include "platform/render/sdl/Window.h"

#include <SDL.h>
#include <SDL_ttf.h>
