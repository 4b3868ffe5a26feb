#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TextShelves;

// The system fonts, rasterised glyph by glyph into one atlas texture per font size, so a label
// whose number changes every frame costs no font rendering once its digits have been seen. An
// atlas starts narrow and one shelf tall and doubles in width and height as glyphs arrive: most
// sizes only ever hold a handful of digits, and a full atlas of the large sizes would cost
// megabytes.
//
// On SDL's software renderer an atlas is kept once, as the texture's own pixels. On a GPU the
// glyphs drawn are also placed in the room the sprites' texture keeps for text (see
// TextShelves), and drawn from there: the atlases are then kept as pixels only, never as textures.
class GlyphCache {
public:
    // A glyph of a laid-out line: where it sits (pixels from the line's top-left), where it is
    // in the texture drawn from (pixels) and where in the atlas's pixels.
    struct PlacedGlyph {
        glm::vec2 position;
        glm::vec2 size;
        glm::vec2 atlasPosition;
        glm::vec2 pixelsPosition;
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.f;
        float height = 0.f;                        // the font's line height in pixels
        int fontSize = 0;                          // the rounded size the glyphs were drawn at
        SDL_Texture* atlas = nullptr;              // null for a line laid out for its pixels only
        const SDL_Surface* atlasPixels = nullptr;  // the same glyphs, for drawing on the CPU
        glm::vec2 atlasSize{1.f};                  // of the texture
    };

    explicit GlyphCache(SDL_Renderer* renderer);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;
    ~GlyphCache();

    // On a GPU: glyphs are drawn from the shelves' texture (set before the first line is laid out).
    void DrawFrom(TextShelves* textShelves) { shelves = textShelves; }
    // Sizes are rounded to a few steps so the atlases stay few; the line reports the size used.
    static int PixelSizeFor(float wantedPixels);
    // Lays out one line of UTF-8 text at about that pixel size and makes sure its glyphs are in the
    // texture (call before drawing the glyphs). A line laid out for its pixels only (toDraw false)
    // is read from atlasPixels and has no texture.
    Line LayOut(std::string_view utf8, float pixelSize, bool bold, bool toDraw = true);
    // The lines, laid out together: all of them can be drawn, as one line laid out after another
    // could have moved its glyphs in the shelves.
    std::vector<Line> LayOutLines(const std::vector<std::string>& lines, float pixelSize,
                                  bool bold);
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
        glm::vec2 shelfPosition{0.f};
        std::uint64_t shelfGeneration = ~std::uint64_t{0};  // none: not placed
    };
    struct Face {
        TTF_Font* font = nullptr;  // shared by the sizes of a weight (see fonts)
        bool bold = false;
        int size = 0;
        int lineHeight = 0;
        int side = 0;  // of the full square the shelves wrap in; the atlas grows toward it
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        std::unordered_map<char32_t, Glyph> glyphs;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
        bool sharesPixels = false;  // pixels are the texture's own (SDL's software renderer)
    };

    Face* FaceFor(int pixelSize, bool bold);
    Glyph* GlyphOf(Face& face, char32_t codepoint);
    void PlaceOnShelf(Face& face, Glyph& glyph);
    Line LayOutOnce(std::string_view utf8, int size, Face& face, bool toDraw);
    bool Pack(Face& face, SDL_Surface* glyph, glm::vec2& at);
    void MakeAtlas(Face& face, int width, int height);
    void Grow(Face& face, int neededWidth, int neededHeight);
    void Upload(Face& face);
    void BeforeWriting(Face& face);

    SDL_Renderer* renderer;
    TextShelves* shelves = nullptr;
    bool softwareRenderer = false;
    std::map<std::pair<int, bool>, Face> faces;
    std::array<TTF_Font*, 2> fonts{};  // regular, bold
    std::array<int, 2> fontSizes{};    // the size each is set to
    std::vector<SDL_Surface*> retiredPixels;
    std::vector<SDL_Texture*> retiredTextures;
    bool fontsFound = true;
};

// The code points of a UTF-8 string; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
