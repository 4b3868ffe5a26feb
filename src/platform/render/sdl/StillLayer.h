#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/sdl/GeometryBatch.h"

// The background and the world's shapes that look as they did last frame (a board at rest), kept
// drawn: a frame copies them whole and draws only the rest on top.
//
// Where the output is ours to write, the layer is drawn straight into it and kept packed, row by
// row, as runs of one colour and stretches of pixels as they are: a board's backgrounds and faces
// are long runs, so the layer holds a small part of a frame's bytes (a full frame at 1080 x 1920
// is 8 MB) and is unpacked no slower than a copy. Elsewhere it is a texture of the output's size.
//
// The picture stays the one drawing everything in order would give, pixel for pixel. A shape is
// taken from the texture only when nothing drawn live before it in painter's order may touch its
// pixels: then every pixel sees the same blends in the same order. Where a shape draws is what it
// touched when last drawn, for a shape whose look (its signature) did not change since, or what
// its painter knows beforehand (a ball's sprite); a live shape of unknown reach covers everything.
class StillLayer {
public:
    explicit StillLayer(SDL_Renderer* renderer) : renderer(renderer) {}
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;
    ~StillLayer();

    struct Entry {
        const void* key = nullptr;  // the component drawn; one entry a frame
        // Everything its pixels depend on besides the frame's view, hashed to 128 bits; a shape
        // without one is never kept.
        bool hasSignature = false;
        std::uint64_t signature[2] = {0, 0};
        bool boxKnown = false;   // box holds the pixels it will touch, known before drawing
        glm::vec4 box{0.f};      // left, top, right, bottom
        bool stable = false;     // filled in by Draw: the same signature as last frame
        bool fromLayer = false;  // filled in by Draw
    };
    // The signature of these bytes.
    static void Sign(Entry& entry, std::string_view bytes);

    // Draws the background and then the entries in order, as if each were drawn by drawEntry(i),
    // into the renderer's output. frameKey holds all that every entry's pixels depend on besides
    // its signature (the view, the output size, the background).
    void Draw(const std::string& frameKey, glm::ivec2 outputSize, std::vector<Entry>& entries,
              GeometryBatch& batch, const std::function<void()>& drawBackground,
              const std::function<void(std::size_t)>& drawEntry);

private:
    struct Known {
        std::uint64_t signature[2];
        glm::vec4 box;
        std::int64_t seen;  // the frame it was last drawn in
    };
    void PlaceFromLastFrame(std::vector<Entry>& entries) const;
    bool LayerStillHolds(std::vector<Entry>& entries, glm::ivec2 outputSize, int& gain) const;
    int ChooseStill(std::vector<Entry>& entries, glm::ivec2 outputSize) const;
    bool Build(std::vector<Entry>& entries, glm::ivec2 outputSize, GeometryBatch& batch,
               const std::function<void()>& drawBackground,
               const std::function<void(std::size_t)>& drawEntry, bool& inOutput);
    void DrawLive(std::vector<Entry>& entries, GeometryBatch& batch,
                  const std::function<void(std::size_t)>& drawEntry);
    // The layer into the output, whole.
    bool Copy(GeometryBatch& batch);
    void Pack(const SDL_Surface& output);
    void Unpack(SDL_Surface& output) const;
    void Forget();
    void Remember(const std::vector<Entry>& entries);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    // Or, drawn in the output, the layer's rows packed: a word n, then n pixels as they are, or,
    // its top bit set, n copies of the word after it; rowStarts the word each row begins at.
    std::vector<std::uint32_t> packed;
    std::vector<std::size_t> rowStarts;
    glm::ivec2 layerSize{0};
    std::string key;
    // What the texture holds, in the order it was drawn: position by component.
    std::unordered_map<const void*, std::size_t> layerOrder;
    std::vector<std::array<std::uint64_t, 2>> layerSignatures;
    std::unordered_map<const void*, Known> known;  // last frame's entries
    bool builtLastFrame = false;
    int framesSinceBuild = 0;
    int coolDown = 0;  // frames left drawing everything live, after builds that did not hold
    std::int64_t frame = 0;
};
