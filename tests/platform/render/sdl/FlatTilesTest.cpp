// A shape's opaque faces are copied from a picture worked out on our side; its pixels must be
// the ones SDL's software renderer fills for the same triangles, wherever the shape lands, the
// first time and when the picture is reused.
#include "platform/render/sdl/FlatTiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

// The faces as SDL draws them: each quad two triangles around its first corner, written.
std::vector<Uint32> BySdl(const std::vector<FlatTiles::Face>& faces) {
    SDL_Surface* surface = Output();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // Must come before the geometry call, which uses the renderer's own blend mode when it is
    // given no texture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const FlatTiles::Face& face : faces) {
        // Indices count from the vertices already stored: the second face starts at 4 and adds 4,
        // 5, 6 and 4, 6, 7.
        const int first = static_cast<int>(vertices.size());
        for (const glm::vec2& p : face.corners) vertices.push_back({{p.x, p.y}, face.color, {}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    // SDL may queue drawing commands, so the surface is sure to hold the result only after the
    // flush.
    SDL_RenderFlush(renderer);
    std::vector<Uint32> pixels = SurfacePixels(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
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

}  // namespace
