#include "platform/render/sdl/DirtyRects.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels an entry may reach beyond the box it was measured by: rounding of a copy's rectangle,
// the end pixels of a line.
constexpr float reach = 2.f;

// The whole pixels the box may touch, cut to the output; empty (w = 0) for an empty box.
SDL_Rect PixelsOf(const glm::vec4& box, glm::ivec2 outputSize) {
    if (!(box.z >= box.x && box.w >= box.y)) return {0, 0, 0, 0};
    const auto cut = [](float v, int most) {
        return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(most)));
    };
    const int left = cut(std::floor(box.x - reach), outputSize.x);
    const int top = cut(std::floor(box.y - reach), outputSize.y);
    const int right = cut(std::ceil(box.z + reach), outputSize.x);
    const int bottom = cut(std::ceil(box.w + reach), outputSize.y);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Rectangles whose rows overlap become one, the box of both: what is left shares no row, so no
// pixel is drawn twice and an entry is cut only where its rows leave a rectangle.
std::vector<SDL_Rect> MergeRows(std::vector<SDL_Rect> rects) {
    std::sort(rects.begin(), rects.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    std::vector<SDL_Rect> merged;
    for (const SDL_Rect& r : rects) {
        if (!merged.empty() && r.y < merged.back().y + merged.back().h)
            merged.back() = Union(merged.back(), r);
        else
            merged.push_back(r);
    }
    return merged;
}

}  // namespace

void DirtyRects::Sign(Entry& entry, std::string_view bytes) {
    // Two unrelated 64-bit hashes: two looks sharing both is not a worry.
    std::uint64_t fnv = 14695981039346656037ull;
    for (const char c : bytes) fnv = (fnv ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    entry.signature[0] = fnv;
    entry.signature[1] = std::hash<std::string_view>{}(bytes);
    entry.hasSignature = true;
}

void DirtyRects::Compare(const std::string& frameKey, std::vector<Entry>& entries) {
    whole = !remembered || frameKey != key;
    key = frameKey;
    lastKept.assign(lastBoxes.size(), false);
    std::size_t next = 0;  // what stays must stay in last frame's order
    for (Entry& entry : entries) {
        entry.unchanged = false;
        if (whole || !entry.hasSignature) continue;
        const auto found = known.find(entry.key);
        if (found == known.end()) continue;
        const Known& k = found->second;
        if (k.signature[0] != entry.signature[0] || k.signature[1] != entry.signature[1] ||
            k.order < next)
            continue;
        entry.unchanged = true;
        entry.boxKnown = true;
        entry.box = k.box;
        entry.cutUnsafe = k.cutUnsafe;
        next = k.order + 1;
        lastKept[k.order] = true;
    }
}

bool DirtyRects::Meets(const Entry& entry, const SDL_Rect& rect) {
    const glm::vec4& b = entry.box;
    if (!(b.z >= b.x && b.w >= b.y)) return false;
    return b.x - reach < static_cast<float>(rect.x + rect.w) &&
           b.z + reach > static_cast<float>(rect.x) &&
           b.y - reach < static_cast<float>(rect.y + rect.h) &&
           b.w + reach > static_cast<float>(rect.y);
}

std::vector<SDL_Rect> DirtyRects::Rects(const std::vector<Entry>& entries,
                                        glm::ivec2 outputSize) const {
    std::vector<SDL_Rect> rects;
    const auto add = [&](const glm::vec4& box) {
        const SDL_Rect r = PixelsOf(box, outputSize);
        if (!Empty(r)) rects.push_back(r);
    };
    for (const Entry& entry : entries)
        if (!entry.unchanged) add(entry.box);
    for (std::size_t i = 0; i < lastBoxes.size(); ++i)
        if (!lastKept[i]) add(lastBoxes[i]);
    rects = MergeRows(std::move(rects));
    // A cut-unsafe entry that a rectangle meets is drawn whole: its rectangle grows to hold it,
    // and the rows are merged again, until every such entry lies within one rectangle or none.
    for (bool grown = true; grown && !rects.empty();) {
        grown = false;
        for (const Entry& entry : entries) {
            if (!entry.cutUnsafe) continue;
            const SDL_Rect own = PixelsOf(entry.box, outputSize);
            if (Empty(own)) continue;
            for (const SDL_Rect& r : rects) {
                if (!SDL_HasIntersection(&own, &r) || Holds(r, own)) continue;
                rects.push_back(own);
                grown = true;
                break;
            }
        }
        if (grown) rects = MergeRows(std::move(rects));
    }
    return rects;
}

void DirtyRects::Remember(const std::vector<Entry>& entries) {
    known.clear();
    lastBoxes.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const glm::vec4 box = entry.boxKnown ? entry.box : glm::vec4(0.f, 0.f, -1.f, -1.f);
        lastBoxes.push_back(box);
        if (entry.hasSignature)
            known[entry.key] = {{entry.signature[0], entry.signature[1]}, box, entry.cutUnsafe, i};
    }
    remembered = true;
}

void DirtyRects::Forget() { remembered = false; }
