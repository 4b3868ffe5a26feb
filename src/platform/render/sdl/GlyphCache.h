#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The system fonts, rasterised glyph by glyph into one atlas texture per font size, so a label
// whose number changes every frame costs no font rendering once its digits have been seen. An
// atlas starts a few shelves tall and doubles in height as glyphs arrive: most sizes only ever
// hold a handful of digits, and a full-height atlas of the large sizes would cost megabytes.
class GlyphCache {
public:
    // A glyph of a laid-out line: where it sits (pixels from the line's top-left) and where it is
    // in the atlas (pixels).
    struct PlacedGlyph {
        glm::vec2 position;
        glm::vec2 size;
        glm::vec2 atlasPosition;
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.f;
        float height = 0.f;  // the font's line height in pixels
        int fontSize = 0;    // the rounded size the glyphs were drawn at
        SDL_Texture* atlas = nullptr;
        const SDL_Surface* atlasPixels = nullptr;  // the same glyphs, for drawing on the CPU
        glm::vec2 atlasSize{1.f};
    };

    explicit GlyphCache(SDL_Renderer* renderer);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;
    ~GlyphCache();

    // Sizes are rounded to a few steps so the atlases stay few; the line reports the size used.
    static int PixelSizeFor(float wantedPixels);
    // Lays out one line of UTF-8 text at about that pixel size and makes sure its glyphs are in the
    // atlas (call before drawing the glyphs).
    Line LayOut(std::string_view utf8, float pixelSize, bool bold);
    // Width in pixels of one line at exactly the rounded size, without touching the atlas.
    float Measure(std::string_view utf8, float pixelSize, bool bold);
    // Pixel size of the line height for a font size (slightly more than the size itself).
    float LineHeight(float pixelSize, bool bold);
    bool ok() const { return fontsFound; }
    // Frees the atlases replaced by taller ones during the frame. Lines laid out before a
    // replacement still name the old atlas, so it lives until everything queued is drawn.
    void EndFrame();

private:
    struct Glyph {
        glm::vec2 atlasPosition;
        glm::vec2 size;
        float offsetX = 0.f;
        float advance = 0.f;
    };
    struct Face {
        TTF_Font* font = nullptr;
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        std::unordered_map<char32_t, Glyph> glyphs;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
    };

    Face* FaceFor(int pixelSize, bool bold);
    const Glyph* GlyphOf(Face& face, char32_t codepoint);
    bool Pack(Face& face, SDL_Surface* glyph, glm::vec2& at);
    void MakeAtlas(Face& face, int side, int height);
    void Grow(Face& face, int neededHeight);
    void Upload(Face& face);

    SDL_Renderer* renderer;
    std::map<std::pair<int, bool>, Face> faces;
    std::vector<SDL_Surface*> retiredPixels;
    std::vector<SDL_Texture*> retiredTextures;
    bool fontsFound = true;
};

// The code points of a UTF-8 string; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
