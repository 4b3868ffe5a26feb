#include "platform/render/sdl/FlatTiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/sdl/SpriteBlend.h"

namespace {

// SDL works in ints, in half pixels: corners within this keep its products in range; past it its
// pixels are no longer ours to predict.
constexpr float farthestCorner = 8000.f;
// Pictures kept beyond this are forgotten once unused for a frame.
constexpr std::size_t tilesKept = 256;

struct HalfPixels {
    std::int64_t x, y;
};

std::int64_t Cross(HalfPixels a, HalfPixels b, std::int64_t cx, std::int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge from a to b keeps the pixels whose centres lie on it.
bool TopLeft(HalfPixels a, HalfPixels b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0. A division of doubles cut toward zero, then put right by a step where
// that or its rounding erred: the exact quotient at a fraction of a 64-bit integer division's
// cost, for the values here (far inside 2^50).
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    auto q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(d));
    if (q * d > n) --q;
    if ((q + 1) * d <= n) ++q;
    return q;
}

// floor(n / divisor) for an n that grows by the same amount at each step, kept with its
// remainder: an add and a compare a step where a division costs dozens of cycles.
struct SteppedQuotient {
    SteppedQuotient() = default;
    SteppedQuotient(std::int64_t n, std::int64_t perStep, std::int64_t divisor)
        : quotient(FloorDiv(n, divisor)),
          remainder(n - quotient * divisor),
          divisor(divisor),
          // A steep edge moves less than a column a row: no division needed.
          quotientStep(perStep >= 0 && perStep < divisor    ? 0
                       : perStep < 0 && -perStep <= divisor ? -1
                                                            : FloorDiv(perStep, divisor)),
          remainderStep(perStep - quotientStep * divisor) {}
    void Next() {
        quotient += quotientStep;
        remainder += remainderStep;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
    }
    std::int64_t quotient = 0, remainder = 0, divisor = 1, quotientStep = 0, remainderStep = 0;
};

// The pixels a drawing may write: first and last column and row.
struct Bounds {
    std::int64_t left, top, right, bottom;
};

Bounds Whole(int width, int height) { return {0, 0, width - 1, height - 1}; }

Bounds ClipOf(const SDL_Surface* surface) {
    const SDL_Rect& c = surface->clip_rect;
    return {c.x, c.y, c.x + c.w - 1, c.y + c.h - 1};
}

// Hands each row's run of the triangle's pixels within the bounds to span(y, first, last). The
// runs are the triangle's own cut to the bounds: they do not depend on where the bounds are.
template <typename Span>
void ForEachSpan(const HalfPixels (&d)[3], const Bounds& bounds, Span span) {
    const std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    // The bounding box, as SDL takes it: the last column and row end before the far corner.
    const std::int64_t left =
        std::max<std::int64_t>(std::min({d[0].x, d[1].x, d[2].x}) / 2, bounds.left);
    const std::int64_t right =
        std::min<std::int64_t>(std::max({d[0].x, d[1].x, d[2].x}) / 2 - 1, bounds.right);
    const std::int64_t top =
        std::max<std::int64_t>(std::min({d[0].y, d[1].y, d[2].y}) / 2, bounds.top);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::max({d[0].y, d[1].y, d[2].y}) / 2 - 1, bounds.bottom);
    if (top > bottom) return;
    // Each edge's test at the centre of column x of row y: step * x + offset(y) >= 0, offset
    // growing by perRow each row. An edge along a row tests whole rows: it narrows the rows run
    // through. Any other bounds the row's run on one side, at a column that is a quotient, kept
    // from row to row with its remainder instead of divided anew.
    struct Edge {
        std::int64_t step, offset, perRow;
    };
    Edge edges[3];
    std::int64_t firstRow = top, lastRow = bottom;
    for (int e = 0; e < 3; ++e) {
        const HalfPixels a = d[(e + 1) % 3], b = d[(e + 2) % 3];
        Edge& edge = edges[e];
        edge.step = sign * -2 * (b.y - a.y);
        edge.offset = sign * Cross(a, b, 1, 2 * top + 1) + (TopLeft(a, b, clockwise) ? 0 : -1);
        edge.perRow = sign * 2 * (b.x - a.x);
        if (edge.step != 0) continue;
        if (edge.perRow > 0)
            firstRow = std::max(firstRow, top - FloorDiv(edge.offset, edge.perRow));
        else if (edge.perRow < 0)
            lastRow = std::min(lastRow, top + FloorDiv(edge.offset, -edge.perRow));
        else if (edge.offset < 0)
            return;
    }
    SteppedQuotient lows[3], highs[3];
    int lowCount = 0, highCount = 0;
    for (const Edge& edge : edges) {
        const std::int64_t offset = edge.offset + (firstRow - top) * edge.perRow;
        if (edge.step > 0)
            lows[lowCount++] = SteppedQuotient(offset, edge.perRow, edge.step);
        else if (edge.step < 0)
            highs[highCount++] = SteppedQuotient(offset, edge.perRow, -edge.step);
    }
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        std::int64_t low = left, high = right;
        for (int i = 0; i < lowCount; ++i) {
            low = std::max(low, -lows[i].quotient);
            lows[i].Next();
        }
        for (int i = 0; i < highCount; ++i) {
            high = std::min(high, highs[i].quotient);
            highs[i].Next();
        }
        if (low <= high) span(y, low, high);
    }
}

// The same for a whole polygon drawn as a fan around its first corner, when its whole-pixel
// corners make it convex (every turn the same way or none): then the fan's triangles share one
// orientation (those of no area fill nothing, and their edges lie along their neighbours') and
// the top-left rule gives every pixel on an inner edge to exactly one of them, so their pixels
// are the polygon's own, and each row is bounded by the two edges that cross the row's centre
// line (corners sit on whole pixels, centres on halves: no corner is ever on it).
// One pair of tests a row instead of three tests for each of the fan's thin triangles. False,
// with nothing handed over, for any other polygon.
template <typename Span>
bool ForEachConvexSpan(const HalfPixels* d, int n, const Bounds& bounds, Span span) {
    std::int64_t turn = 0;
    for (int i = 0; i < n; ++i) {
        const HalfPixels a = d[i], b = d[(i + 1) % n], c = d[(i + 2) % n];
        const std::int64_t t = Cross(a, b, c.x, c.y);
        if (t == 0) continue;
        if (turn != 0 && (t > 0) != (turn > 0)) return false;
        turn = t;
    }
    if (turn == 0) return false;
    const bool clockwise = turn > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    std::int64_t minX = d[0].x, maxX = d[0].x, minY = d[0].y, maxY = d[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, d[i].x), maxX = std::max(maxX, d[i].x);
        minY = std::min(minY, d[i].y), maxY = std::max(maxY, d[i].y);
    }
    const std::int64_t left = std::max<std::int64_t>(minX / 2, bounds.left);
    const std::int64_t right = std::min<std::int64_t>(maxX / 2 - 1, bounds.right);
    const std::int64_t top = std::max<std::int64_t>(minY / 2, bounds.top);
    const std::int64_t bottom = std::min<std::int64_t>(maxY / 2 - 1, bounds.bottom);
    for (std::int64_t y = top; y <= bottom; ++y) {
        const std::int64_t centre = 2 * y + 1;
        std::int64_t low = left, high = right;
        for (int i = 0; i < n && low <= high; ++i) {
            const HalfPixels a = d[i], b = d[(i + 1) % n];
            if ((a.y < centre) == (b.y < centre)) continue;  // the edge does not cross this row
            const std::int64_t step = sign * -2 * (b.y - a.y);
            const std::int64_t offset =
                sign * Cross(a, b, 1, centre) + (TopLeft(a, b, clockwise) ? 0 : -1);
            if (step > 0)
                low = std::max(low, -FloorDiv(offset, step));
            else
                high = std::min(high, FloorDiv(offset, -step));
        }
        if (low <= high) span(y, low, high);
    }
    return true;
}

// Fills the triangle's pixels of the tile with the colour.
void FillTriangle(const HalfPixels (&d)[3], Uint32 color, int width, int height,
                  std::vector<Uint32>& pixels) {
    ForEachSpan(d, Whole(width, height), [&](std::int64_t y, std::int64_t low, std::int64_t high) {
        std::fill(pixels.begin() + y * width + low, pixels.begin() + y * width + high + 1, color);
    });
}

// Whether these four corners are a rectangle upright on the screen.
bool UprightQuad(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const glm::vec2 p[4] = {a, b, c, d};
    int xs = 1, ys = 1;
    for (int k = 1; k < 4; ++k) {
        bool newX = true, newY = true;
        for (int j = 0; j < k; ++j) {
            newX = newX && p[j].x != p[k].x;
            newY = newY && p[j].y != p[k].y;
        }
        xs += newX;
        ys += newY;
    }
    return xs <= 2 && ys <= 2;
}

}  // namespace

bool FlatTiles::Draw(const Face* faces, int count, SDL_Surface* output) {
    if (count == 0) return true;
    int left = std::numeric_limits<int>::max(), top = left;
    for (int f = 0; f < count; ++f) {
        for (const glm::vec2& p : faces[f].corners) {
            if (!(std::abs(p.x) < farthestCorner && std::abs(p.y) < farthestCorner)) return false;
            left = std::min(left, static_cast<int>(p.x));
            top = std::min(top, static_cast<int>(p.y));
        }
    }
    // The key: each face's colour and whole-pixel corners from the shape's top-left.
    key.clear();
    for (int f = 0; f < count; ++f) {
        const SDL_Color c = faces[f].color;
        key.push_back(c.r << 16 | c.g << 8 | c.b);
        for (const glm::vec2& p : faces[f].corners) {
            key.push_back(static_cast<int>(p.x) - left);
            key.push_back(static_cast<int>(p.y) - top);
        }
    }
    auto found = tiles.find(key);
    if (found == tiles.end()) {
        found = tiles.emplace(key, Tile{}).first;
        Rasterise(key, found->second);
    }
    Tile& tile = found->second;
    tile.used = true;
    // Opaque pixels replace what is under them, as the blend of an opaque sprite does.
    const SDL_Rect& clip = output->clip_rect;
    const int firstRow = std::max(0, clip.y - top);
    const int endRow = std::min(tile.height, clip.y + clip.h - top);
    const int clipLeft = clip.x - left, clipRight = clip.x + clip.w - left;
    for (int row = firstRow; row < endRow; ++row) {
        Uint32* line = static_cast<Uint32*>(output->pixels) +
                       static_cast<std::ptrdiff_t>(top + row) * (output->pitch / 4) + left;
        for (std::uint32_t r = tile.rowRuns[row]; r < tile.rowRuns[row + 1]; ++r) {
            const Run& run = tile.runs[r];
            const int from = std::max<int>(run.x, clipLeft);
            const int end = std::min<int>(run.x + run.length, clipRight);
            if (from < end) std::fill(line + from, line + end, run.color);
        }
    }
    return true;
}

void FlatTiles::Rasterise(const std::vector<int>& key, Tile& tile) {
    const std::size_t faceInts = 9;
    int right = 0, bottom = 0;
    for (std::size_t f = 0; f < key.size(); f += faceInts)
        for (int k = 0; k < 4; ++k) {
            right = std::max(right, key[f + 1 + 2 * k]);
            bottom = std::max(bottom, key[f + 2 + 2 * k]);
        }
    // No pixel reaches the farthest corner's own column or row.
    tile.width = std::max(1, right);
    tile.height = std::max(1, bottom);
    std::vector<Uint32> pixels(static_cast<std::size_t>(tile.width) * tile.height, 0u);
    for (std::size_t f = 0; f < key.size(); f += faceInts) {
        const Uint32 color = 0xFF000000u | static_cast<Uint32>(key[f]);
        HalfPixels corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = {2 * key[f + 1 + 2 * k], 2 * key[f + 2 + 2 * k]};
        for (int k = 1; k + 1 < 4; ++k) {
            const HalfPixels triangle[3] = {corners[0], corners[k], corners[k + 1]};
            FillTriangle(triangle, color, tile.width, tile.height, pixels);
        }
    }
    tile.runs.clear();
    tile.rowRuns.assign(1, 0);
    for (int y = 0; y < tile.height; ++y) {
        const Uint32* row = pixels.data() + static_cast<std::size_t>(y) * tile.width;
        for (int x = 0; x < tile.width;) {
            int end = x + 1;
            while (end < tile.width && row[end] == row[x]) ++end;
            if (row[x] != 0)
                tile.runs.push_back(
                    {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), row[x]});
            x = end;
        }
        tile.rowRuns.push_back(static_cast<std::uint32_t>(tile.runs.size()));
    }
    tile.runs.shrink_to_fit();
}

bool FlatTiles::FillPolygon(const glm::vec2* corners, int count, SDL_Color color,
                            SDL_Surface* output) {
    if (count < 3 || color.a == 0) return count >= 3;
    for (int k = 0; k < count; ++k)
        if (!(std::abs(corners[k].x) < farthestCorner && std::abs(corners[k].y) < farthestCorner))
            return false;
    auto* rows = static_cast<Uint8*>(output->pixels);
    const Uint32 pixel =
        static_cast<Uint32>(color.a) << 24 | color.r << 16 | color.g << 8 | color.b;
    const auto fill = [&](std::int64_t y, std::int64_t low, std::int64_t high) {
        auto* row = reinterpret_cast<Uint32*>(rows + y * output->pitch);
        if (color.a == 255)
            std::fill(row + low, row + high + 1, pixel);
        else
            SpriteBlend::BlendColorRow(pixel, row + low, static_cast<int>(high - low + 1));
    };
    const auto half = [](glm::vec2 p) {
        return HalfPixels{2 * static_cast<std::int64_t>(static_cast<int>(p.x)),
                          2 * static_cast<std::int64_t>(static_cast<int>(p.y))};
    };
    // Triangle k of the fan is corners 0, k and k + 1.
    const auto triangle = [&](int k) {
        const HalfPixels t[3] = {half(corners[0]), half(corners[k]), half(corners[k + 1])};
        ForEachSpan(t, ClipOf(output), fill);
    };
    // SDL walks the triangles in pairs: two in a row whose four corners are an upright rectangle
    // with the shared edge from its top-left to its bottom-right corner (either way) are filled
    // as that rectangle, from the top-left corner cut to whole pixels, the width and height cut
    // likewise (at least one), by its fill's own mix; then the walk starts afresh.
    const auto rectangle = [&](int k) {
        const glm::vec2 a = corners[0], b = corners[k], c = corners[k + 1], d = corners[k + 2];
        if (!UprightQuad(a, b, c, d)) return false;
        const glm::vec2 low = glm::min(glm::min(a, b), glm::min(c, d));
        const glm::vec2 high = glm::max(glm::max(a, b), glm::max(c, d));
        if (!((a == low && c == high) || (a == high && c == low))) return false;
        const int x = static_cast<int>(low.x), y = static_cast<int>(low.y);
        const int w = std::max(static_cast<int>(high.x - low.x), 1);
        const int h = std::max(static_cast<int>(high.y - low.y), 1);
        const SDL_Rect& clip = output->clip_rect;
        const int left = std::max(x, clip.x), right = std::min(x + w, clip.x + clip.w);
        if (right <= left) return true;
        for (int row = std::max(y, clip.y); row < std::min(y + h, clip.y + clip.h); ++row) {
            auto* line =
                reinterpret_cast<Uint32*>(rows + static_cast<std::ptrdiff_t>(row) * output->pitch);
            if (color.a == 255)
                std::fill(line + left, line + right, pixel);
            else
                SpriteBlend::FillBlendRow(color, line + left, right - left);
        }
        return true;
    };
    // A quad that SDL would fill as a rectangle is seen to below; any other convex shape is
    // filled row by row as a whole.
    bool rectanglePair = false;
    for (int k = 1; k + 2 < count; ++k)
        rectanglePair =
            rectanglePair || UprightQuad(corners[0], corners[k], corners[k + 1], corners[k + 2]);
    if (!rectanglePair && count <= 64) {
        HalfPixels d[64];
        for (int k = 0; k < count; ++k) d[k] = half(corners[k]);
        if (ForEachConvexSpan(d, count, ClipOf(output), fill)) return true;
    }
    int held = 0;  // the triangle waiting for its pair, 0 for none
    for (int k = 1; k + 1 < count; ++k) {
        if (held == 0) {
            held = k;
        } else if (rectangle(held)) {
            held = 0;
        } else {
            triangle(held);
            held = k;
        }
    }
    if (held != 0) triangle(held);
    return true;
}

void FlatTiles::TintTexels(const Uint32* texels, int count, SDL_Color tint, Uint32* tinted) {
    const auto times = [](unsigned a, unsigned b) { return (a * b * 0x8081u) >> 23; };
    for (int t = 0; t < count; ++t) {
        const Uint32 p = texels[t];
        tinted[t] = (p & 0xFF000000u) | times((p >> 16) & 0xFF, tint.r) << 16 |
                    times((p >> 8) & 0xFF, tint.g) << 8 | times(p & 0xFF, tint.b);
    }
}

void FlatTiles::FillStreakTriangle(const SDL_Vertex (&corners)[3], const Uint32* tinted,
                                   int texelCount, SDL_Surface* output) {
    HalfPixels d[3];
    for (int k = 0; k < 3; ++k) {
        const SDL_FPoint p = corners[k].position;
        if (!(std::abs(p.x) < farthestCorner && std::abs(p.y) < farthestCorner)) return;
        d[k] = {2 * static_cast<std::int64_t>(static_cast<int>(p.x)),
                2 * static_cast<std::int64_t>(static_cast<int>(p.y))};
    }
    const std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    // Most of a busy frame's streak pieces lie outside the rectangle being drawn again.
    const Bounds clip = ClipOf(output);
    if (std::max({d[0].x, d[1].x, d[2].x}) / 2 - 1 < clip.left ||
        std::min({d[0].x, d[1].x, d[2].x}) / 2 > clip.right ||
        std::max({d[0].y, d[1].y, d[2].y}) / 2 - 1 < clip.top ||
        std::min({d[0].y, d[1].y, d[2].y}) / 2 > clip.bottom)
        return;
    // Each corner's weight at a pixel's centre is the area of the triangle the centre makes with
    // the edge facing that corner, linear in x and y: so is every value mixed by the weights.
    // Values are kept in fixed point, 16 bits of fraction, and worked out afresh at each run's
    // first pixel: a pixel's value is the same wherever the run is cut.
    struct Plane {
        std::int64_t atOrigin = 0, perX = 0, perY = 0;
        std::int64_t At(std::int64_t x, std::int64_t y) const {
            return atOrigin + perX * x + perY * y;
        }
    };
    const double perArea = 1.0 / static_cast<double>(area);
    const auto plane = [&](auto field) {
        double atOrigin = 0.0, perX = 0.0, perY = 0.0;
        for (int k = 0; k < 3; ++k) {
            const HalfPixels a = d[(k + 1) % 3], b = d[(k + 2) % 3];
            // Cross(a, b, 2x + 1, 2y + 1) = (b.x - a.x)(2y + 1 - a.y) - (b.y - a.y)(2x + 1 - a.x)
            const double value = field(corners[k]) * perArea;
            perX += value * static_cast<double>(-2 * (b.y - a.y));
            perY += value * static_cast<double>(2 * (b.x - a.x));
            atOrigin +=
                value * static_cast<double>((b.x - a.x) * (1 - a.y) - (b.y - a.y) * (1 - a.x));
        }
        const auto fixed = [](double v) {
            return static_cast<std::int64_t>(v * 65536.0 + (v >= 0.0 ? 0.5 : -0.5));
        };
        return Plane{fixed(atOrigin), fixed(perX), fixed(perY)};
    };
    const Plane u = plane([](const SDL_Vertex& v) { return double(v.tex_coord.x); });
    const Plane alpha = plane([](const SDL_Vertex& v) { return double(v.color.a); });
    const std::int64_t lastTexel = texelCount - 1;
    auto* rows = static_cast<Uint8*>(output->pixels);
    ForEachSpan(d, clip, [&](std::int64_t y, std::int64_t low, std::int64_t high) {
        auto* row = reinterpret_cast<Uint32*>(rows + y * output->pitch);
        std::int64_t atU = u.At(low, y), atAlpha = alpha.At(low, y);
        const auto texelAt = [&] {
            return tinted[std::clamp<std::int64_t>(atU >> 16, 0, lastTexel)];
        };
        const auto alphaAt = [&] {
            return static_cast<unsigned>(std::clamp<std::int64_t>(atAlpha >> 16, 0, 255));
        };
        // Most runs of a thin streak are a few pixels: those are blended one by one.
        if (high - low < 4) {
            for (std::int64_t x = low; x <= high; ++x, atU += u.perX, atAlpha += alpha.perX)
                row[x] = SpriteBlend::OverTinted(texelAt(), alphaAt(), row[x]);
            return;
        }
        // The run's texels and alphas, a piece at a time, blended together; a streak's edges
        // fade to nothing, and those pixels are left as they are.
        constexpr int piece = 64;
        Uint32 texels[piece];
        Uint8 alphas[piece];
        for (std::int64_t x = low; x <= high;) {
            const int n = static_cast<int>(std::min<std::int64_t>(piece, high - x + 1));
            int first = n, end = 0;
            for (int i = 0; i < n; ++i, atU += u.perX, atAlpha += alpha.perX) {
                texels[i] = texelAt();
                alphas[i] = static_cast<Uint8>(alphaAt());
                if ((texels[i] >> 24) != 0 && alphas[i] != 0) {
                    first = std::min(first, i);
                    end = i + 1;
                }
            }
            if (first < end)
                SpriteBlend::BlendTintedRun(texels + first, alphas + first, row + x + first,
                                            end - first);
            x += n;
        }
    });
}

void FlatTiles::EndFrame() {
    if (tiles.size() > tilesKept)
        std::erase_if(tiles, [](const auto& entry) { return !entry.second.used; });
    for (auto& [k, tile] : tiles) tile.used = false;
}
