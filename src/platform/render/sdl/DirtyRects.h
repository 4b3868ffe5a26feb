#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Which parts of the last frame's picture, still in the output, this frame must draw again. At
// rest almost nothing moves: a frame then draws only the boxes of what changed, everything under
// and over them included, clipped to them, and leaves every other pixel as it was.
//
// The picture stays the one drawing everything in order would give, pixel for pixel. A pixel is
// left alone only when every entry that may touch it, this frame and the last, is one whose look
// (its signature) did not change, in the same order: then it sees the same drawing as last
// frame. Every other entry's boxes, the last frame's and this frame's, are drawn again.
class DirtyRects {
public:
    struct Entry {
        const void* key = nullptr;  // what is drawn (a component, a UI element's object); once
        // Everything its pixels depend on besides the frame's view, hashed to 128 bits; an entry
        // without one (a ball, a trail, a burst) counts as changed every frame.
        bool hasSignature = false;
        std::uint64_t signature[2] = {0, 0};
        bool boxKnown = false;  // box holds the pixels it touches (left, top, right, bottom)
        glm::vec4 box{0.f, 0.f, -1.f, -1.f};
        // Drawn by SDL in a way a clip changes (see GeometryBatch::touchedCutUnsafe): it is then
        // drawn whole or not at all.
        bool cutUnsafe = false;
        bool unchanged = false;  // filled in by Compare
    };
    // The signature of these bytes.
    static void Sign(Entry& entry, std::string_view bytes);

    // Marks the entries that look and stand as they did last frame and gives them last frame's
    // box. frameKey holds all that every pixel depends on besides the entries (the view, the
    // output's size, the background); a new key, or no last frame, leaves every entry changed.
    void Compare(const std::string& frameKey, std::vector<Entry>& entries);
    // Whether the whole output must be drawn (no last frame, a new frame key).
    bool WholeFrame() const { return whole; }
    // Once every changed entry's box is known: the rectangles to draw again, disjoint, each
    // holding whole every cut-unsafe entry it meets; empty when nothing changed.
    std::vector<SDL_Rect> Rects(const std::vector<Entry>& entries, glm::ivec2 outputSize) const;
    // Whether the entry's box meets the rectangle.
    static bool Meets(const Entry& entry, const SDL_Rect& rect);
    // After drawing: the entries as they stand, for the next frame to compare with.
    void Remember(const std::vector<Entry>& entries);
    // The output no longer holds the last frame: the next frame is drawn whole.
    void Forget();

private:
    struct Known {
        std::uint64_t signature[2];
        glm::vec4 box;
        bool cutUnsafe;
        std::size_t order;  // its place in last frame's drawing
    };
    std::string key;
    bool remembered = false;
    bool whole = true;
    std::unordered_map<const void*, Known> known;  // last frame's entries with a signature
    // Last frame's boxes, of every entry, and whether Compare found each one unchanged.
    std::vector<glm::vec4> lastBoxes;
    std::vector<bool> lastKept;
};
