#include "platform/render/sdl/PngEncoder.h"

#include <SDL_image.h>

#include <cstring>
#include <new>

namespace {

// A growing byte buffer that SDL_image can write a PNG into. Writing to a file through SDL_image
// would hide a full disk: its writes and its close are not checked, so a cut-short file looked
// like success. In memory the only failure is running out of it, which the buffer remembers.
struct PngBuffer {
    std::vector<std::byte> bytes;
    std::size_t position = 0;
    bool failed = false;

    static PngBuffer& Of(SDL_RWops* stream) {
        return *static_cast<PngBuffer*>(stream->hidden.unknown.data1);
    }
    static Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Of(stream).bytes.size()); }
    static Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
        PngBuffer& buffer = Of(stream);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer.position)
                                                    : static_cast<Sint64>(buffer.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start of a PNG buffer");
        buffer.position = static_cast<std::size_t>(base + offset);
        return base + offset;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
        PngBuffer& buffer = Of(stream);
        const std::size_t length = size * count;
        try {
            if (buffer.bytes.size() < buffer.position + length)
                buffer.bytes.resize(buffer.position + length);
        } catch (const std::bad_alloc&) {
            buffer.failed = true;
            return 0;
        }
        std::memcpy(buffer.bytes.data() + buffer.position, data, length);
        buffer.position += length;
        return count;
    }
    static int Close(SDL_RWops* stream) {
        SDL_FreeRW(stream);
        return 0;
    }
};

}  // namespace

std::optional<std::vector<std::byte>> PngEncoder::Encode(SDL_Surface* surface) {
    PngBuffer buffer;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->size = PngBuffer::Size;
    stream->seek = PngBuffer::Seek;
    stream->read = PngBuffer::Read;
    stream->write = PngBuffer::Write;
    stream->close = PngBuffer::Close;
    stream->hidden.unknown.data1 = &buffer;
    const bool saved = IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!saved || buffer.failed || buffer.bytes.empty()) return std::nullopt;
    return std::move(buffer.bytes);
}
