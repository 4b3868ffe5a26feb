#include "platform/render/sdl/GlyphCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/render/sdl/TextShelves.h"

namespace {

constexpr const char* regularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Steps between sizes stay under about 15 %, so a label scaled to fit never looks blocky.
constexpr std::array<int, 22> pixelSizes{8,  10, 12, 14, 16, 18, 20, 22, 24,  28,  32,
                                         36, 40, 46, 52, 60, 68, 78, 90, 104, 120, 140};
constexpr int atlasPadding = 1;

int AtlasSideFor(int pixelSize) { return pixelSize <= 24 ? 256 : pixelSize <= 60 ? 512 : 1024; }

// Widths and heights stay powers of two, as the sides are: a glyph's texture coordinates (pixels
// over the atlas size) then name exactly the same texels whatever size the atlas has grown to. An
// atlas starts one shelf tall (DejaVu's line is 1.164 of its size), as most sizes never need a
// second, and narrow, as most hold a few digits.
constexpr int firstAtlasWidth = 256;

int FirstAtlasHeightFor(int pixelSize, int side) {
    int height = 32;
    while (height < pixelSize * 6 / 5 + atlasPadding && height < side) height *= 2;
    return height;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A stray continuation byte or a sequence cut off by the end of the text costs one byte
        // and gives one U+FFFD, so decoding picks up again at the very next byte.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte, then each further byte adds six bits.
        // E2 82 AC: E2 & 0F = 2, then 0x82, then 0x20AC, the euro sign.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_RendererInfo info{};
    softwareRenderer = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE);
    if (TTF_Init() != 0) {
        spdlog::error("Text disabled: SDL_ttf failed to start ({})", TTF_GetError());
        fontsFound = false;
    }
}

GlyphCache::~GlyphCache() {
    EndFrame();
    for (auto& [key, face] : faces) {
        if (face.texture) SDL_DestroyTexture(face.texture);
        if (face.pixels) SDL_FreeSurface(face.pixels);
    }
    faces.clear();
    for (TTF_Font* font : fonts)
        if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

// Takes the first step that is at least 97 % of the wish, so a tiny overshoot does not jump a
// whole step: 24.5 asks for 23.8 and gets 24, while 25 asks for 24.25 and gets 28. Wishes beyond
// the last step get 140.
int GlyphCache::PixelSizeFor(float wantedPixels) {
    for (int size : pixelSizes)
        if (static_cast<float>(size) >= wantedPixels * 0.97f) return size;
    return pixelSizes.back();
}

GlyphCache::Face* GlyphCache::FaceFor(int pixelSize, bool bold) {
    if (!fontsFound) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto found = faces.find(key); found != faces.end()) return &found->second;
    // One font a weight, set to each size in turn: a font opened a size each held its own copy
    // of the type's tables, hundreds of kilobytes for the sizes a screen uses.
    TTF_Font*& font = fonts[bold];
    if (!font) font = TTF_OpenFont(bold ? boldFontPath : regularFontPath, pixelSize);
    if (!font || TTF_SetFontSize(font, pixelSize) != 0) {
        spdlog::error("Text disabled: cannot open the system font ({})", TTF_GetError());
        fontsFound = false;
        return nullptr;
    }
    fontSizes[bold] = pixelSize;
    Face& face = faces[key];
    face.font = font;
    face.bold = bold;
    face.size = pixelSize;
    face.lineHeight = TTF_FontHeight(font);
    face.side = AtlasSideFor(pixelSize);
    MakeAtlas(face, std::min(face.side, firstAtlasWidth),
              FirstAtlasHeightFor(pixelSize, face.side));
    return &face;
}

void GlyphCache::MakeAtlas(Face& face, int width, int height) {
    face.texture = nullptr;
    face.sharesPixels = false;
    if (!shelves && softwareRenderer) {
        // SDL's software renderer keeps a streaming texture's pixels as they are and hands them
        // out to lock it: the atlas is those pixels, kept once.
        face.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
        void* pixels = nullptr;
        int pitch = 0;
        if (face.texture && SDL_LockTexture(face.texture, nullptr, &pixels, &pitch) == 0) {
            face.pixels = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                             SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(face.pixels, nullptr, 0);
            SDL_UnlockTexture(face.texture);
            face.sharesPixels = true;
            SDL_SetTextureBlendMode(face.texture, SDL_BLENDMODE_BLEND);
            return;
        }
        if (face.texture) SDL_DestroyTexture(face.texture);
        face.texture = nullptr;
    }
    face.pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(face.pixels, nullptr, 0);
    if (shelves) return;  // drawn from the shelves
    face.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
    SDL_SetTextureBlendMode(face.texture, SDL_BLENDMODE_BLEND);
}

// The glyphs keep their places: the old pixels are copied to the top-left of the bigger atlas.
void GlyphCache::Grow(Face& face, int neededWidth, int neededHeight) {
    SDL_Surface* old = face.pixels;
    int width = old->w, height = old->h;
    while (width < neededWidth) width *= 2;
    while (height < neededHeight) height *= 2;
    retiredPixels.push_back(old);
    if (face.texture) retiredTextures.push_back(face.texture);
    MakeAtlas(face, width, height);
    SDL_Rect rows{0, 0, old->w, old->h};
    SDL_SetSurfaceBlendMode(old, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(old, nullptr, face.pixels, &rows);
    face.dirty = true;
}

void GlyphCache::EndFrame() {
    for (SDL_Texture* texture : retiredTextures) SDL_DestroyTexture(texture);
    for (SDL_Surface* pixels : retiredPixels) SDL_FreeSurface(pixels);
    retiredTextures.clear();
    retiredPixels.clear();
}

void GlyphCache::BeforeWriting(Face& face) {
    // Locking the texture first draws what SDL queued from it, with the pixels it was queued for.
    void* pixels = nullptr;
    int pitch = 0;
    if (face.sharesPixels && SDL_LockTexture(face.texture, nullptr, &pixels, &pitch) == 0)
        SDL_UnlockTexture(face.texture);
}

bool GlyphCache::Pack(Face& face, SDL_Surface* glyph, glm::vec2& at) {
    // Shelves wrap at the full square's side, so a glyph lands where it would in a full atlas.
    const int side = face.side;
    if (face.shelfX + glyph->w + atlasPadding > side) {
        face.shelfX = 0;
        face.shelfY += face.shelfHeight + atlasPadding;
        face.shelfHeight = 0;
    }
    if (face.shelfY + glyph->h > side) return false;
    // A clear column stays to the right of every glyph, as in the full square.
    const int neededWidth = std::min(side, face.shelfX + glyph->w + atlasPadding);
    if (neededWidth > face.pixels->w || face.shelfY + glyph->h > face.pixels->h)
        Grow(face, neededWidth, face.shelfY + glyph->h);
    SDL_Rect target{face.shelfX, face.shelfY, glyph->w, glyph->h};
    BeforeWriting(face);
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyph, nullptr, face.pixels, &target);
    at = {static_cast<float>(face.shelfX), static_cast<float>(face.shelfY)};
    face.shelfX += glyph->w + atlasPadding;
    face.shelfHeight = std::max(face.shelfHeight, glyph->h);
    face.dirty = true;
    return true;
}

GlyphCache::Glyph* GlyphCache::GlyphOf(Face& face, char32_t codepoint) {
    if (auto found = face.glyphs.find(codepoint); found != face.glyphs.end()) return &found->second;
    if (fontSizes[face.bold] != face.size) {
        TTF_SetFontSize(face.font, face.size);
        fontSizes[face.bold] = face.size;
    }
    if (codepoint > 0xFFFF || !TTF_GlyphIsProvided32(face.font, codepoint)) codepoint = U'?';
    if (auto found = face.glyphs.find(codepoint); found != face.glyphs.end()) return &found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(face.font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance);
    glyph.offsetX = static_cast<float>(std::min(0, minX));
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codepoint, {255, 255, 255, 255});
    if (rendered) {
        glyph.size = {static_cast<float>(rendered->w), static_cast<float>(rendered->h)};
        // A full atlas starts over; the few glyphs of the moment are simply packed again.
        if (!Pack(face, rendered, glyph.atlasPosition)) {
            face.glyphs.clear();
            face.shelfX = face.shelfY = face.shelfHeight = 0;
            BeforeWriting(face);
            SDL_FillRect(face.pixels, nullptr, 0);
            Pack(face, rendered, glyph.atlasPosition);
        }
        SDL_FreeSurface(rendered);
    }
    return &face.glyphs.emplace(codepoint, glyph).first->second;
}

void GlyphCache::Upload(Face& face) {
    if (!face.dirty || !face.texture || face.sharesPixels) return;
    SDL_UpdateTexture(face.texture, nullptr, face.pixels->pixels, face.pixels->pitch);
    face.dirty = false;
}

void GlyphCache::PlaceOnShelf(Face& face, Glyph& glyph) {
    if (glyph.shelfGeneration == shelves->generation()) return;
    const glm::ivec2 from(glyph.atlasPosition), size(glyph.size);
    const auto* pixels =
        static_cast<const Uint8*>(face.pixels->pixels) + from.y * face.pixels->pitch + from.x * 4;
    glm::ivec2 at{0};
    if (!shelves->Place(size, pixels, face.pixels->pitch, at)) return;
    glyph.shelfPosition = glm::vec2(at);
    glyph.shelfGeneration = shelves->generation();
}

GlyphCache::Line GlyphCache::LayOutOnce(std::string_view utf8, int size, Face& face, bool toDraw) {
    Line line;
    const bool onShelves = toDraw && shelves;
    float pen = 0.f;
    for (char32_t code : DecodeUtf8(utf8)) {
        Glyph* glyph = GlyphOf(face, code);
        if (glyph->size.x > 0) {
            if (onShelves) PlaceOnShelf(face, *glyph);
            line.glyphs.push_back({{pen + glyph->offsetX, 0.f},
                                   glyph->size,
                                   onShelves ? glyph->shelfPosition : glyph->atlasPosition,
                                   glyph->atlasPosition});
        }
        pen += glyph->advance;
    }
    line.width = pen;
    line.height = static_cast<float>(face.lineHeight);
    line.fontSize = size;
    line.atlasPixels = face.pixels;
    if (onShelves) {
        line.atlas = shelves->texture();
        line.atlasSize = shelves->textureSize();
    } else {
        if (toDraw) Upload(face);
        line.atlas = toDraw ? face.texture : nullptr;
        line.atlasSize = {static_cast<float>(face.pixels->w), static_cast<float>(face.pixels->h)};
    }
    return line;
}

GlyphCache::Line GlyphCache::LayOut(std::string_view utf8, float pixelSize, bool bold,
                                    bool toDraw) {
    const int size = PixelSizeFor(pixelSize);
    Face* face = FaceFor(size, bold);
    if (!face) return {};
    if (!toDraw || !shelves) return LayOutOnce(utf8, size, *face, toDraw);
    // A glyph placed late in the line may have started the shelves over, taking the places of
    // those before it: the line is laid out again, its glyphs then placed anew together.
    Line line;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::uint64_t generation = shelves->generation();
        line = LayOutOnce(utf8, size, *face, true);
        if (shelves->generation() == generation) break;
    }
    return line;
}

std::vector<GlyphCache::Line> GlyphCache::LayOutLines(const std::vector<std::string>& lines,
                                                      float pixelSize, bool bold) {
    std::vector<Line> out;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::uint64_t generation = shelves ? shelves->generation() : 0;
        out.clear();
        for (const std::string& line : lines) out.push_back(LayOut(line, pixelSize, bold));
        if (!shelves || shelves->generation() == generation) break;
    }
    return out;
}

float GlyphCache::Measure(std::string_view utf8, float pixelSize, bool bold) {
    return LayOut(utf8, pixelSize, bold, false).width;
}

float GlyphCache::LineHeight(float pixelSize, bool bold) {
    Face* face = FaceFor(PixelSizeFor(pixelSize), bold);
    return face ? static_cast<float>(face->lineHeight) : pixelSize;
}
