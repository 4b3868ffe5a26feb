// A shape's opaque faces are copied from a picture worked out on our side; its pixels must be
// the ones SDL's software renderer fills for the same triangles, wherever the shape lands, the
// first time and when the picture is reused.
#include "platform/render/sdl/FlatTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/sdl/SpriteBlend.h"
#include "support/SurfacePixels.h"

namespace {

// The corner cases depend on this size: one reaches x = 70.9 and y = 58.6, past the right and
// bottom edges.
constexpr int outputWidth = 61, outputHeight = 47;
// Pixels no face covers keep this colour, so a fill that spills over an edge or stops short of it
// shows in the comparison.
constexpr Uint32 under = 0xFF203040u;

struct Shape {
    std::string name;
    std::vector<FlatTiles::Face> faces;
};

// GoogleTest finds this overload through the argument's type and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// The caller owns the surface and must free it. Both ways of drawing start from this same filled
// surface, so any difference comes from the faces alone.
SDL_Surface* Output() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, under);
    return surface;
}

// Untextured triangles as SDL's software renderer draws them over the surface, which it frees.
std::vector<Uint32> GeometryBySdl(SDL_Surface* surface, SDL_BlendMode mode,
                                  const std::vector<SDL_Vertex>& vertices,
                                  const std::vector<int>& indices) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    SDL_RenderFlush(renderer);
    std::vector<Uint32> pixels = SurfacePixels(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

// The faces as SDL draws them: each quad two triangles around its first corner, written.
std::vector<Uint32> BySdl(const std::vector<FlatTiles::Face>& faces) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const FlatTiles::Face& face : faces) {
        const int first = static_cast<int>(vertices.size());
        for (const glm::vec2& p : face.corners) vertices.push_back({{p.x, p.y}, face.color, {}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return GeometryBySdl(Output(), SDL_BLENDMODE_NONE, vertices, indices);
}

// The tiles belong to the caller, so a picture kept from an earlier call can be used again in this
// one.
std::vector<Uint32> ByTiles(FlatTiles& tiles, const std::vector<FlatTiles::Face>& faces) {
    SDL_Surface* surface = Output();
    EXPECT_TRUE(tiles.Draw(faces.data(), static_cast<int>(faces.size()), surface));
    std::vector<Uint32> pixels = SurfacePixels(surface);
    SDL_FreeSurface(surface);
    return pixels;
}

// Works on its own copy, so each move starts from the original faces and moves do not add up.
std::vector<FlatTiles::Face> Moved(std::vector<FlatTiles::Face> faces, glm::vec2 by) {
    for (FlatTiles::Face& face : faces)
        for (glm::vec2& p : face.corners) p += by;
    return faces;
}

// Reports the first differing pixel, row by row, and stops, so a bad shape gives one failure
// instead of thousands. Both lists must come from surfaces of the output size: index 130 is then
// pixel (8, 2), as 130 = 2 × 61 + 8.
void ExpectSame(const std::vector<Uint32>& ours, const std::vector<Uint32>& sdls,
                const std::string& when) {
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] == sdls[i]) continue;
        ADD_FAILURE() << when << ": pixel (" << i % outputWidth << ", " << i / outputWidth
                      << ") is 0x" << std::hex << ours[i] << ", SDL gives 0x" << sdls[i];
        return;
    }
}

class FlatTilesLikeSdl : public testing::TestWithParam<Shape> {};

TEST_P(FlatTilesLikeSdl, FillTheTrianglesPixels) {
    // One object serves all three draws; a new one for each would never test the reuse.
    FlatTiles tiles;
    const std::vector<FlatTiles::Face>& faces = GetParam().faces;
    ExpectSame(ByTiles(tiles, faces), BySdl(faces), "first drawn");
    // The same shape elsewhere, by whole pixels and not: the first reuses the picture.
    for (const glm::vec2 by : {glm::vec2(7.f, -3.f), glm::vec2(-2.25f, 4.5f)}) {
        const std::vector<FlatTiles::Face> moved = Moved(faces, by);
        ExpectSame(ByTiles(tiles, moved), BySdl(moved), "moved");
    }
}

constexpr SDL_Color red{200, 40, 30, 255}, green{30, 180, 60, 255}, blue{20, 60, 210, 255};

// A cube seen from above at an angle, as the board shows it: three faces sharing edges.
const std::vector<FlatTiles::Face> cube = {
    {{{20.3f, 10.7f}, {35.6f, 16.2f}, {35.9f, 33.4f}, {20.1f, 27.5f}}, red},
    {{{35.6f, 16.2f}, {50.2f, 10.9f}, {49.7f, 27.8f}, {35.9f, 33.4f}}, green},
    {{{20.3f, 10.7f}, {35.2f, 5.1f}, {50.2f, 10.9f}, {35.6f, 16.2f}}, blue},
};

// Clockwise and AntiClockwise hold the same corners in reverse order, which also moves the split
// into triangles to the other diagonal. In CollinearCorners the first three points share y = 4, so
// the first triangle has no area.
const Shape shapes[] = {
    {"CubeOfThreeFaces", cube},
    {"Clockwise", {{{{5.5f, 5.5f}, {30.2f, 8.1f}, {26.7f, 30.9f}, {3.1f, 22.4f}}, red}}},
    {"AntiClockwise", {{{{3.1f, 22.4f}, {26.7f, 30.9f}, {30.2f, 8.1f}, {5.5f, 5.5f}}, red}}},
    {"ThinSliver", {{{{2.f, 2.f}, {40.f, 3.f}, {40.6f, 4.2f}, {2.3f, 2.9f}}, green}}},
    {"FlatEdgesAlongRowsAndColumns",
     {{{{10.f, 4.f}, {30.f, 4.f}, {34.f, 20.f}, {10.f, 20.f}}, blue}}},
    {"CollinearCorners", {{{{4.f, 4.f}, {12.f, 4.f}, {20.f, 4.f}, {12.f, 18.f}}, red}}},
    {"OverTheTopLeftCorner",
     {{{{-9.7f, -6.2f}, {14.4f, -2.f}, {11.9f, 17.3f}, {-4.f, 9.9f}}, red}}},
    {"OverTheBottomRightCorner",
     {{{{48.2f, 30.5f}, {70.9f, 38.f}, {66.1f, 58.6f}, {44.4f, 50.3f}}, green}}},
    {"OverlappingFacesLaterOnTop",
     {{{{5.f, 5.f}, {25.f, 7.f}, {23.f, 25.f}, {6.f, 22.f}}, red},
      {{{15.f, 12.f}, {35.f, 14.f}, {33.f, 32.f}, {16.f, 29.f}}, blue}}},
};

// The shape's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, FlatTilesLikeSdl, testing::ValuesIn(shapes),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

// A plain-colour polygon written straight into the output must give the pixels and the blend
// SDL's software renderer gives the same fan of triangles, opaque or not: SDL fills some pairs of
// triangles as a rectangle, by other rules, which the polygon's corner order decides.
struct Polygon {
    std::string name;
    std::vector<glm::vec2> corners;
};

void PrintTo(const Polygon& polygon, std::ostream* out) { *out << polygon.name; }

// Every pixel a different colour and alpha, so that every blend is seen.
SDL_Surface* VariedOutput() {
    SDL_Surface* surface = Output();
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < outputWidth * outputHeight; ++i)
        pixels[i] = static_cast<Uint32>(i) * 2654435761u;
    return surface;
}

std::vector<Uint32> PolygonBySdl(const std::vector<glm::vec2>& corners, SDL_Color color) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const glm::vec2& p : corners) vertices.push_back({{p.x, p.y}, color, {}});
    for (int k = 1; k + 1 < static_cast<int>(corners.size()); ++k)
        indices.insert(indices.end(), {0, k, k + 1});
    // As the batch sends them: opaque runs written, the others blended.
    return GeometryBySdl(VariedOutput(), color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                         vertices, indices);
}

class PolygonLikeSdl : public testing::TestWithParam<Polygon> {};

TEST_P(PolygonLikeSdl, FillsAndBlendsTheSamePixels) {
    const std::vector<glm::vec2>& corners = GetParam().corners;
    for (const SDL_Color color : {SDL_Color{200, 40, 30, 255}, SDL_Color{250, 250, 250, 153},
                                  SDL_Color{10, 120, 240, 20}}) {
        SDL_Surface* surface = VariedOutput();
        ASSERT_TRUE(FlatTiles::FillPolygon(corners.data(), static_cast<int>(corners.size()), color,
                                           surface));
        ExpectSame(SurfacePixels(surface), PolygonBySdl(corners, color),
                   "alpha " + std::to_string(color.a));
        SDL_FreeSurface(surface);
    }
}

// An upright rectangle's corners, starting at each corner in turn, both ways round.
std::vector<Polygon> UprightRectangles() {
    const glm::vec2 box[4] = {{7.6f, 5.3f}, {31.2f, 5.3f}, {31.2f, 29.8f}, {7.6f, 29.8f}};
    std::vector<Polygon> polygons;
    for (int start = 0; start < 4; ++start)
        for (int way : {1, 3}) {
            Polygon p{"UprightFrom" + std::to_string(start) + (way == 1 ? "Clockwise" : "Anti"),
                      {}};
            for (int k = 0; k < 4; ++k) p.corners.push_back(box[(start + way * k) % 4]);
            polygons.push_back(p);
        }
    return polygons;
}

// A rounded rectangle as the UI draws one: a fan of long thin triangles.
std::vector<glm::vec2> RoundedRectangle() {
    std::vector<glm::vec2> corners;
    const glm::vec2 centres[4] = {{40.f, 30.f}, {12.f, 30.f}, {12.f, 12.f}, {40.f, 12.f}};
    for (int c = 0; c < 4; ++c)
        for (int step = 0; step <= 4; ++step) {
            const float angle = (c * 90.f + step * 22.5f) * 3.14159265f / 180.f;
            corners.push_back(centres[c] + 6.3f * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    return corners;
}

std::vector<Polygon> Polygons() {
    std::vector<Polygon> polygons = UprightRectangles();
    polygons.push_back(
        {"NarrowerThanAPixel", {{10.2f, 3.f}, {10.9f, 3.f}, {10.9f, 40.f}, {10.2f, 40.f}}});
    polygons.push_back(
        {"UprightOverTheEdges", {{-5.5f, -3.2f}, {70.f, -3.2f}, {70.f, 60.f}, {-5.5f, 60.f}}});
    polygons.push_back({"Rounded", RoundedRectangle()});
    polygons.push_back({"Tilted", {{5.5f, 5.5f}, {30.2f, 8.1f}, {26.7f, 30.9f}, {3.1f, 22.4f}}});
    // Five corners whose first two triangles make an upright rectangle and whose last does not.
    polygons.push_back({"UprightPairThenATriangle",
                        {{4.f, 4.f}, {30.f, 4.f}, {30.f, 20.f}, {4.f, 20.f}, {2.f, 12.f}}});
    return polygons;
}

INSTANTIATE_TEST_SUITE_P(Polygons, PolygonLikeSdl, testing::ValuesIn(Polygons()),
                         [](const testing::TestParamInfo<Polygon>& info) {
                             return info.param.name;
                         });

// A streak's texels: a soft core, its colour shading from one side to the other, fading to
// nothing at either edge.
std::vector<Uint32> StreakTexels() {
    std::vector<Uint32> texels(64);
    for (int t = 0; t < 64; ++t) {
        const float across = std::abs(t - 31.5f) / 32.f;
        const auto alpha = static_cast<Uint32>(255.f * std::max(0.f, 1.f - across * across));
        texels[t] = alpha << 24 | static_cast<Uint32>(255 - t) << 16 | 200u << 8 |
                    static_cast<Uint32>(130 + t);
    }
    return texels;
}

struct StreakPiece {
    const char* name;
    glm::vec2 from[2], to[2];  // the piece's two ends, each across the streak
    Uint8 fromAlpha, toAlpha;
};

void PrintTo(const StreakPiece& piece, std::ostream* out) { *out << piece.name; }

// The piece as SDL draws it: two textured triangles, the texels across the streak's one row.
std::vector<Uint32> StreakBySdl(const StreakPiece& piece, SDL_Color tint) {
    SDL_Surface* surface = Output();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> texels = StreakTexels();
    SDL_Surface* row =
        SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), 64, 1, 32, 256, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, row);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const float first = 0.5f / 64.f, last = 63.5f / 64.f;
    const SDL_Color from{tint.r, tint.g, tint.b, piece.fromAlpha};
    const SDL_Color to{tint.r, tint.g, tint.b, piece.toAlpha};
    const SDL_Vertex vertices[4] = {{{piece.from[0].x, piece.from[0].y}, from, {first, 0.5f}},
                                    {{piece.to[0].x, piece.to[0].y}, to, {first, 0.5f}},
                                    {{piece.to[1].x, piece.to[1].y}, to, {last, 0.5f}},
                                    {{piece.from[1].x, piece.from[1].y}, from, {last, 0.5f}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
    SDL_RenderFlush(renderer);
    std::vector<Uint32> pixels = SurfacePixels(surface);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(row);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

// The same two triangles by our own code, u in texels from the first to the last.
void DrawStreak(const StreakPiece& piece, SDL_Color tint, SDL_Surface* surface) {
    const std::vector<Uint32> texels = StreakTexels();
    Uint32 tinted[64];
    FlatTiles::TintTexels(texels.data(), 64, tint, tinted);
    const SDL_Color from{tint.r, tint.g, tint.b, piece.fromAlpha};
    const SDL_Color to{tint.r, tint.g, tint.b, piece.toAlpha};
    const SDL_Vertex a{{piece.from[0].x, piece.from[0].y}, from, {0.f, 0.f}};
    const SDL_Vertex b{{piece.to[0].x, piece.to[0].y}, to, {0.f, 0.f}};
    const SDL_Vertex c{{piece.to[1].x, piece.to[1].y}, to, {63.f, 0.f}};
    const SDL_Vertex d{{piece.from[1].x, piece.from[1].y}, from, {63.f, 0.f}};
    const SDL_Vertex firstHalf[3] = {a, b, c}, secondHalf[3] = {a, c, d};
    FlatTiles::FillStreakTriangle(firstHalf, tinted, 64, surface);
    FlatTiles::FillStreakTriangle(secondHalf, tinted, 64, surface);
}

const StreakPiece streakPieces[] = {
    {"Falling", {{20.3f, 2.2f}, {27.8f, 2.6f}}, {{21.1f, 40.4f}, {28.4f, 41.f}}, 200, 90},
    {"Slanting", {{3.4f, 30.2f}, {9.6f, 36.9f}}, {{45.7f, 4.1f}, {51.2f, 11.3f}}, 255, 0},
    {"Narrowing", {{8.f, 20.f}, {8.f, 34.f}}, {{55.f, 25.5f}, {55.f, 28.5f}}, 120, 240},
    {"OverTheEdge", {{-6.f, -4.f}, {5.f, -7.f}}, {{30.f, 50.f}, {41.f, 47.f}}, 255, 255},
};

class StreakLikeSdl : public testing::TestWithParam<StreakPiece> {};

// Our streak fills SDL's triangles' pixels; its interpolation is its own, exact where SDL's
// rounds, so many of them come out a few units off SDL's, never more than the eye can tell on a
// moving streak.
TEST_P(StreakLikeSdl, FillsSdlsPixelsWithinAFewUnits) {
    const SDL_Color tint{250, 220, 120, 255};
    const std::vector<Uint32> sdls = StreakBySdl(GetParam(), tint);
    SDL_Surface* surface = Output();
    const std::vector<Uint32> before = SurfacePixels(surface);
    DrawStreak(GetParam(), tint, surface);
    const std::vector<Uint32> ours = SurfacePixels(surface);
    SDL_FreeSurface(surface);
    int drawn = 0, off = 0, worst = 0, sum = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        drawn += sdls[i] != before[i] || ours[i] != before[i];
        if (ours[i] == sdls[i]) continue;
        ++off;
        int by = 0;
        for (int shift = 0; shift < 32; shift += 8)
            by = std::max(by, std::abs(static_cast<int>((ours[i] >> shift) & 0xFF) -
                                       static_cast<int>((sdls[i] >> shift) & 0xFF)));
        worst = std::max(worst, by);
        sum += by;
    }
    EXPECT_GT(drawn, 50);
    EXPECT_LE(worst, 17) << off << " of " << drawn << " pixels off";
    EXPECT_LE(sum, 3 * drawn) << off << " of " << drawn << " pixels off, worst by " << worst;
}

INSTANTIATE_TEST_SUITE_P(Pieces, StreakLikeSdl, testing::ValuesIn(streakPieces),
                         [](const testing::TestParamInfo<StreakPiece>& info) {
                             return std::string(info.param.name);
                         });

// What the dirty rectangles of a frame rest on: drawn within a clip rectangle, each of our
// drawings writes there exactly what it writes unclipped, and nothing elsewhere, wherever the
// rectangle cuts it.
struct Drawing {
    const char* name;
    std::function<void(SDL_Surface*)> draw;
};

void PrintTo(const Drawing& drawing, std::ostream* out) { *out << drawing.name; }

std::vector<Uint32> Sprite() {
    std::vector<Uint32> pixels(17 * 13);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<Uint32>(i * 2246822519u) | (i % 7 == 0 ? 0xFF000000u : 0u);
    return pixels;
}

const Drawing drawings[] = {
    {"ARoundedPolygonBlended",
     [](SDL_Surface* s) {
         const std::vector<glm::vec2> corners = RoundedRectangle();
         FlatTiles::FillPolygon(corners.data(), static_cast<int>(corners.size()),
                                {10, 120, 240, 140}, s);
     }},
    {"AnUprightRectangle",
     [](SDL_Surface* s) {
         const glm::vec2 corners[4] = {{7.6f, 5.3f}, {31.2f, 5.3f}, {31.2f, 29.8f}, {7.6f, 29.8f}};
         FlatTiles::FillPolygon(corners, 4, {250, 250, 250, 153}, s);
     }},
    {"AStreak",
     [](SDL_Surface* s) {
         DrawStreak(streakPieces[1], {250, 220, 120, 255}, s);
     }},
    {"ASprite",
     [](SDL_Surface* s) {
         const std::vector<Uint32> sprite = Sprite();
         SpriteBlend::Blend(sprite.data(), 17, 13, 17, nullptr, s, 20, 18);
     }},
    {"ATintedSprite",
     [](SDL_Surface* s) {
         const std::vector<Uint32> sprite = Sprite();
         SpriteBlend::BlendTinted(sprite.data(), 17, 13, 17, nullptr, {200, 100, 50, 180}, s, 24,
                                  -3);
     }},
    {"TheFacesOfACube",
     [](SDL_Surface* s) {
         FlatTiles tiles;
         const FlatTiles::Face faces[2] = {
             {{{10.3f, 8.f}, {30.6f, 12.4f}, {28.1f, 33.7f}, {8.8f, 29.9f}}, {200, 40, 30, 255}},
             {{{30.6f, 12.4f}, {44.2f, 6.1f}, {43.f, 27.5f}, {28.1f, 33.7f}}, {90, 20, 10, 255}}};
         tiles.Draw(faces, 2, s);
     }},
};

class ClippedDrawing : public testing::TestWithParam<Drawing> {};

TEST_P(ClippedDrawing, WritesWithinTheClipWhatItWritesUnclipped) {
    SDL_Surface* whole = VariedOutput();
    const std::vector<Uint32> before = SurfacePixels(whole);
    GetParam().draw(whole);
    const std::vector<Uint32> unclipped = SurfacePixels(whole);
    SDL_FreeSurface(whole);
    ASSERT_NE(unclipped, before);
    for (const SDL_Rect clip : {SDL_Rect{13, 9, 21, 17}, SDL_Rect{0, 20, 61, 3},
                                SDL_Rect{29, 0, 1, 47}, SDL_Rect{40, 30, 30, 30}}) {
        SDL_Surface* surface = VariedOutput();
        SDL_SetClipRect(surface, &clip);
        GetParam().draw(surface);
        const std::vector<Uint32> clipped = SurfacePixels(surface);
        SDL_FreeSurface(surface);
        for (int i = 0; i < outputWidth * outputHeight; ++i) {
            const SDL_Point p{i % outputWidth, i / outputWidth};
            const Uint32 expected = SDL_PointInRect(&p, &clip) ? unclipped[i] : before[i];
            if (clipped[i] == expected) continue;
            ADD_FAILURE() << "clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h
                          << ": pixel (" << p.x << ", " << p.y << ") is 0x" << std::hex
                          << clipped[i] << ", not 0x" << expected;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, ClippedDrawing, testing::ValuesIn(drawings),
                         [](const testing::TestParamInfo<Drawing>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
