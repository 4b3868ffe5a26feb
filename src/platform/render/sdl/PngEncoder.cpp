#include "platform/render/sdl/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace {

// Screenshots are taken at start and in tests, where encoding with libpng's defaults (trying
// every row filter, then deflating hard) cost more than drawing the frame. One cheap filter and
// fast deflate make a larger file of the same pixels.
constexpr int compressionLevel = 1;
constexpr int rowFilter = PNG_FILTER_SUB;

struct PngWriter {
    std::vector<std::byte> bytes;
    bool outOfMemory = false;

    static void Write(png_structp png, png_bytep data, png_size_t length) {
        auto& writer = *static_cast<PngWriter*>(png_get_io_ptr(png));
        try {
            const auto* from = reinterpret_cast<const std::byte*>(data);
            writer.bytes.insert(writer.bytes.end(), from, from + length);
        } catch (const std::bad_alloc&) {
            writer.outOfMemory = true;
            png_error(png, "out of memory");
        }
    }
    static void Flush(png_structp) {}
};

// libpng reports errors by jumping out of itself: this function holds nothing that needs a
// destructor, so the jump leaves nothing behind.
bool EncodeRows(SDL_Surface* rgba, PngWriter& writer) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &writer, &PngWriter::Write, &PngWriter::Flush);
    png_set_compression_level(png, compressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, rowFilter);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < rgba->h; ++y)
        png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) + y * rgba->pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::vector<std::byte>> PngEncoder::Encode(SDL_Surface* surface) {
    // RGBA32 is the byte order R, G, B, A on every machine: PNG's own.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    PngWriter writer;
    const bool encoded = SDL_LockSurface(rgba) == 0 && EncodeRows(rgba, writer);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (!encoded || writer.outOfMemory || writer.bytes.empty()) return std::nullopt;
    return std::move(writer.bytes);
}
