#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

// A surface as PNG bytes, encoded in memory so that the file can be written whole or not at all
// (see AtomicFile). Empty when the encoder fails or memory runs out.
class PngEncoder {
public:
    // Any surface format; the picture is stored as 8-bit RGBA.
    static std::optional<std::vector<std::byte>> Encode(SDL_Surface* surface);
};
