#pragma once

#include <SDL.h>

// A frame drawn at several times an icon's side, made into the icon: each block of samples ×
// samples pixels averaged into one, so that the edges a software renderer draws hard come out
// smooth, and the corners outside a rounded square left transparent, their edge smoothed the same
// way. Sizes a launcher shows from 16 to 512 pixels all come from one drawing this way.
class RoundedIcon {
public:
    // The frame's sides are whole multiples of samples; cornerRadius is a fraction of the side.
    // A new ARGB surface the caller frees, or null when memory runs out.
    static SDL_Surface* FromFrame(SDL_Surface* frame, int samples, float cornerRadius);
};
