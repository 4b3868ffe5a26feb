#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

// A surface as PNG bytes, encoded in memory so that the file can be written whole or not at all
// (see AtomicFile). Empty when SDL_image fails or memory runs out.
class PngEncoder {
public:
    static std::optional<std::vector<std::byte>> Encode(SDL_Surface* surface);
};
