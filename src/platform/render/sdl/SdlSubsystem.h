#pragma once

#include <SDL.h>

// SDL counts its subsystems; the last one out also calls SDL_Quit, so that SDL's own memory is
// given back and the sanitizers see a clean exit.
inline void ReleaseSdlSubsystem(Uint32 flags) {
    SDL_QuitSubSystem(flags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
