/*
 * Mixes ARGB pixels over a surface's pixels with two different roundings, which must not be
 * swapped: Blend, BlendColorRow and Over weight by alpha and shift right by 8, while the tinted
 * blends and FillBlendRow divide by 255. Each vector loop is matched by a scalar or masked tail
 * using the same arithmetic, so a pixel's result does not depend on its place in the row.
 * RowsInUse measures a sprite once, and its spans then let Blend and BlendTinted skip the clear
 * ends of each row. The shift-by-8 rows go through a function pointer chosen at start-up for the
 * processor.
 */
#include "platform/render/sdl/SpriteBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// White at alpha 128 over opaque white gives (255 * 128 >> 8) + (255 * 127 >> 8) = 127 + 126 = 253
// in every channel: both halves are truncated separately, and the vector versions must truncate at
// the same two points.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 alpha = s >> 24;
    // The two early returns change the result, not just the speed: at alpha 0 the formula would
    // turn a surface value of 255 into 255 * 255 >> 8 = 254, and at alpha 255 it would darken the
    // source the same way.
    if (alpha == 0) return d;
    if (alpha == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // The two weights add up to 255, so the sum stays below 256 and cannot carry into the next
        // channel.
        out |= (((sc * alpha) >> 8) + ((dc * (255 - alpha)) >> 8)) << shift;
    }
    const Uint32 da = d >> 24;
    return out | ((((alpha * 255) >> 8) + ((da * (255 - alpha)) >> 8)) << 24);
}

#if defined(__SSE2__)
// Two pixels, widened to 16 bits a channel, blended as above but for the choice on alpha 0 and
// 255, made by the caller.
__m128i BlendWide(__m128i s, __m128i d) {
    // Each pixel's alpha in its four lanes.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // For a byte, xor with 0xFF is 255 - alpha. It has to be taken before the alpha lanes are
    // overwritten with 255 below, since the surface's own alpha is still weighted by the real
    // inverse.
    const __m128i inverse = _mm_xor_si128(alpha, _mm_set1_epi16(0xFF));
    // The source's own alpha is multiplied by 255, not by itself.
    alpha = _mm_or_si128(alpha, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0));
    // A product is at most 255 * 255 = 65025, so the low 16 bits hold all of it, provided the
    // shift is the unsigned one.
    const __m128i sourcePart = _mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8);
    const __m128i surfacePart = _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8);
    return _mm_add_epi16(sourcePart, surfacePart);
}

// Four pixels at once.
__m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zero widens the bytes to 16 bits, pixels 0 and 1 in the low half and 2 and
    // 3 in the high; the pack puts them back in the same order.
    const __m128i mixed =
        _mm_packus_epi16(BlendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                         BlendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // Shifted down, each 32-bit lane holds only its pixel's alpha, so the comparisons below give
    // masks that cover whole pixels.
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    // The choices BlendPixel makes by returning early: the source where opaque, the mix elsewhere,
    // and then the untouched surface where the source is clear.
    const __m128i picked = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, picked));
}

using RowBlend = void (*)(const Uint32* s, Uint32* d, int n);

// The loads and stores are the unaligned kind because a clipped sprite row can start at any pixel.
// Up to three pixels are left for BlendPixel.
void BlendRowSse2(const Uint32* s, Uint32* d, int n) {
    for (; n >= 4; n -= 4, s += 4, d += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Blend4(source, under));
    }
    for (; n > 0; --n, ++s, ++d) *d = BlendPixel(*s, *d);
}

// The same for eight pixels, on processors that have the wider registers: every step works
// within each half of the register, so the halves are two independent four-pixel blends.
__attribute__((target("avx2"))) inline __m256i BlendWide8(__m256i s, __m256i d) {
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i inverse = _mm256_xor_si256(alpha, _mm256_set1_epi16(0xFF));
    alpha = _mm256_or_si256(
        alpha, _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, alpha), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, inverse), 8));
}

// Unpacking within halves puts pixels 0, 1, 4, 5 in one register and 2, 3, 6, 7 in the other; the
// pack also works within halves, so the order comes back as 0 to 7 with no permute.
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i source, __m256i under) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mixed = _mm256_packus_epi16(
        BlendWide8(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(under, zero)),
        BlendWide8(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(under, zero)));
    const __m256i alpha = _mm256_srli_epi32(source, 24);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    // The byte blend looks at each mask byte's top bit, which works because the masks are all ones
    // or all zeros per pixel.
    return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, source, opaque), under, clear);
}

// Must only be reached through the check in ChooseRowBlend: the target attribute lets it use AVX2
// instructions even when the rest of the build does not, and a processor without them would fault.
__attribute__((target("avx2"))) void BlendRowAvx2(const Uint32* s, Uint32* d, int n) {
    for (; n >= 8; n -= 8, s += 8, d += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), Blend8(source, under));
    }
    if (n == 0) return;
    // The last few pixels of the row, the lanes past its end neither read nor written.
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    // With n = 3 the lanes 0 to 2 are set. The others load as zero, and the masked store leaves
    // their memory alone, so neighbouring pixels past the span keep their values.
    const __m256i source = _mm256_maskload_epi32(reinterpret_cast<const int*>(s), lanes);
    const __m256i under = _mm256_maskload_epi32(reinterpret_cast<const int*>(d), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d), lanes, Blend8(source, under));
}

// Runs while statics are being initialised, so the processor data is set up explicitly before it
// is asked about.
RowBlend ChooseRowBlend() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowSse2;
}

// Set once, during this file's dynamic initialisation. Until then it is null, so a static
// initialiser elsewhere must not blend through it.
const RowBlend blendRow = ChooseRowBlend();
#endif

}  // namespace

// Narrower than the test that compiles the vector code: a 32-bit x86 build with SSE2 uses that
// code too, but gets false here.
bool SpriteBlend::Available() {
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
    return true;
#else
    return false;
#endif
}

// Appends two entries per row and never clears the vector, so several sprites can share one; the
// pointer later given to a blend must then be at that sprite's first entry. Alphas 0 0 9 0 7 0
// give 2 and 5: the clear pixel between the ends stays in the span. Entries are 16 bits, so a
// width must not exceed 65535.
void SpriteBlend::RowsInUse(const Uint32* sprite, int width, int height, int pitch,
                            std::vector<std::uint16_t>& rows) {
    for (int y = 0; y < height; ++y) {
        const Uint32* row = sprite + static_cast<std::ptrdiff_t>(y) * pitch;
        int first = 0, end = width;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        // In a clear row the first scan stops at width, leaving both ends there; they are stored
        // as 0 and 0 instead.
        if (first == end) first = end = 0;
        rows.push_back(static_cast<std::uint16_t>(first));
        rows.push_back(static_cast<std::uint16_t>(end));
    }
}

void SpriteBlend::Blend(const Uint32* sprite, int width, int height, int pitch,
                        const std::uint16_t* rows, SDL_Surface* surface, int x, int y) {
    const SDL_Rect& clip = surface->clip_rect;
    // The bounds are in the sprite's own coordinates. A sprite 10 wide at x = -3, under a clip
    // from 0 to 100, gets left = 3 and right = min(10, 103) = 10.
    const int left = std::max(0, clip.x - x), top = std::max(0, clip.y - y);
    const int right = std::min(width, clip.x + clip.w - x);
    const int bottom = std::min(height, clip.y + clip.h - y);
    if (right <= left || bottom <= top) return;
    // SDL gives the pitch in bytes, while the sprite's pitch is in pixels; four bytes make one
    // pixel.
    const int surfacePitch = surface->pitch / 4;
    // The rows under a sprite are far apart in a big output and rarely in the cache: asked for
    // all at once, they arrive together instead of one row's wait after another.
    for (int row = top; row < bottom; ++row) {
        const char* first = reinterpret_cast<const char*>(
            static_cast<Uint32*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(y + row) * surfacePitch + x + left);
        const char* last = first + (right - left) * 4 - 1;
        // The extra 63 bytes make sure the row's last cache line is asked for when the row starts
        // mid-line: 8 bytes starting at offset 60 need requests at 60 and 124. The request is only
        // a hint and does not fault past the row's end; the 1 announces a write.
        for (const char* line = first; line <= last + 63; line += 64) __builtin_prefetch(line, 1);
    }
    for (int row = top; row < bottom; ++row) {
        // Narrows the clipped range to the row's span, or keeps it whole when rows is null. A
        // clear row's 0 and 0 give an end of 0, which the next test skips.
        const int first = rows ? std::max(left, static_cast<int>(rows[2 * row])) : left;
        const int end = rows ? std::min(right, static_cast<int>(rows[2 * row + 1])) : right;
        if (end <= first) continue;
        const Uint32* s = sprite + static_cast<std::ptrdiff_t>(row) * pitch + first;
        Uint32* d = static_cast<Uint32*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y + row) * surfacePitch + x + first;
        int n = end - first;
#if defined(__SSE2__)
        blendRow(s, d, n);
#else
        for (; n > 0; --n, ++s, ++d) *d = BlendPixel(*s, *d);
#endif
    }
}

// Needs no early return when everything is clipped away, because the row or pixel loops then have
// nothing to run over. Unlike Blend's shifts, white at alpha 64 over white stays white here: 64 +
// 191 = 255.
void SpriteBlend::BlendTinted(const Uint32* sprite, int width, int height, int pitch,
                              const std::uint16_t* rows, SDL_Color tint, SDL_Surface* surface,
                              int x, int y) {
    // (a * b) / 255 for bytes a and b is (a * b * 0x8081) >> 23; and (c * 255) / 255 is c, so
    // the steps SDL skips for an opaque or untinted source change nothing when taken.
    const auto times = [](unsigned a, unsigned b) { return (a * b * 0x8081u) >> 23; };
    const SDL_Rect& clip = surface->clip_rect;
    const int left = std::max(0, clip.x - x), top = std::max(0, clip.y - y);
    const int right = std::min(width, clip.x + clip.w - x);
    const int bottom = std::min(height, clip.y + clip.h - y);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i full = _mm_set1_epi16(255);
    // Blue comes first because an ARGB8888 pixel lies in little-endian memory as blue, green, red,
    // alpha.
    const __m128i tints =
        _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    // The alpha lanes take 255 where the colour lanes take the pixel's alpha.
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    // The high half of the product with 0x8081 is already a shift by 16, and 7 more make the 23.
    // For 200 * 100 = 20000 that gives 10039, then 78, which is 20000 / 255 rounded down.
    const auto wideTimes = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, b), magic), 7);
    };
    // Tints first, then multiplies the colours by the tinted alpha, not the sprite's own. The
    // order matters, since each step rounds down separately.
    const auto two = [&](__m128i s, __m128i d) {
        const __m128i tinted = wideTimes(s, tints);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
        const __m128i scale =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
        const __m128i source = wideTimes(tinted, scale);
        // The source part is at most alpha and the surface part at most 255 - alpha, so the sum
        // fits a byte and the pack never has to clamp.
        return _mm_add_epi16(source, wideTimes(d, _mm_sub_epi16(full, alpha)));
    };
#endif
    for (int row = top; row < bottom; ++row) {
        const int first = rows ? std::max(left, static_cast<int>(rows[2 * row])) : left;
        const int end = rows ? std::min(right, static_cast<int>(rows[2 * row + 1])) : right;
        const Uint32* s = sprite + static_cast<std::ptrdiff_t>(row) * pitch;
        // Points at where the sprite's column 0 would fall, which is left of the surface when x is
        // negative; it is only indexed from first on, which the clip keeps inside.
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y + row) * surface->pitch) +
                  x;
        int i = first;
#if defined(__SSE2__)
        for (; i + 4 <= end; i += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i out =
                _mm_packus_epi16(two(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                                 two(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
        }
#endif
        // Finishes the up to three pixels the vector loop leaves, or the whole span without SSE2,
        // with the same order of roundings.
        for (; i < end; ++i) {
            const Uint32 p = s[i];
            const unsigned a = times(p >> 24, tint.a);
            const unsigned r = times(times((p >> 16) & 0xFF, tint.r), a);
            const unsigned g = times(times((p >> 8) & 0xFF, tint.g), a);
            const unsigned b = times(times(p & 0xFF, tint.b), a);
            const Uint32 u = d[i];
            const unsigned keep = 255 - a;
            d[i] = (a + times(keep, u >> 24)) << 24 | (r + times(keep, (u >> 16) & 0xFF)) << 16 |
                   (g + times(keep, (u >> 8) & 0xFF)) << 8 | (b + times(keep, u & 0xFF));
        }
    }
}

void SpriteBlend::BlendTintedRun(const Uint32* sprite, const Uint8* alphas, Uint32* row, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const auto wideTimes = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, b), magic), 7);
    };
    // Two pixels: their tints are 255 in the colour lanes, their own alphas in the alpha lane.
    const auto two = [&](__m128i s, __m128i d, unsigned a0, unsigned a1) {
        // A tint of 255 leaves a colour channel exact, as c * 255 / 255 is c, so only the alpha
        // changes in this step.
        const __m128i tints = _mm_setr_epi16(255, 255, 255, static_cast<short>(a0), 255, 255, 255,
                                             static_cast<short>(a1));
        const __m128i tinted = wideTimes(s, tints);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
        const __m128i scale =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
        return _mm_add_epi16(wideTimes(tinted, scale), wideTimes(d, _mm_sub_epi16(full, alpha)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sprite + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i out =
            _mm_packus_epi16(two(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero),
                                 alphas[i], alphas[i + 1]),
                             two(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero),
                                 alphas[i + 2], alphas[i + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), out);
    }
#endif
    // OverTinted returns early at a resulting alpha of 0; the vector code has no such test but
    // agrees, since it adds 0 to under * 255 / 255.
    for (; i < n; ++i) row[i] = OverTinted(sprite[i], alphas[i], row[i]);
}

void SpriteBlend::BlendColorRow(Uint32 color, Uint32* row, int n) {
#if defined(__SSE2__)
    // The row blend reads its source from memory: a short run of the colour serves for all.
    constexpr int run = 64;
    Uint32 source[run];
    // Filling just min(n, run) entries is enough, as no pass reads more: for n = 100 the passes
    // take 64 and then 36 pixels from the same run.
    std::fill_n(source, std::min(n, run), color);
    for (; n > 0; n -= run, row += run) blendRow(source, row, std::min(n, run));
#else
    for (; n > 0; --n, ++row) *row = BlendPixel(color, *row);
#endif
}

void SpriteBlend::FillBlendRow(SDL_Color color, Uint32* row, int n) {
    // (a * b) / 255 for bytes a and b is (a * b * 0x8081) >> 23.
    const auto times = [](unsigned a, unsigned b) { return (a * b * 0x8081u) >> 23; };
    const unsigned alpha = color.a, inverse = 255 - alpha;
    // The colour's share is the same for every pixel, so it is worked out once. Red 200 at alpha
    // 128 contributes 100; over a red of 50 the surface keeps 127 * 50 / 255 = 24, giving 124.
    const unsigned r = times(color.r, alpha), g = times(color.g, alpha), b = times(color.b, alpha);
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i add = _mm_setr_epi16(b, g, r, alpha, b, g, r, alpha);
    const __m128i zero = _mm_setzero_si128();
    const auto two = [&](__m128i pixels) {
        const __m128i kept = _mm_mullo_epi16(pixels, keep);
        // Alpha 0 and 255 need no special case: the first keeps d * 255 / 255 = d and adds
        // nothing, the second keeps 0 and adds the colour itself.
        return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(kept, magic), 7), add);
    };
    for (; n >= 4; n -= 4, row += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        const __m128i out =
            _mm_packus_epi16(two(_mm_unpacklo_epi8(d, zero)), two(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), out);
    }
#endif
    for (; n > 0; --n, ++row) {
        const Uint32 d = *row;
        *row = (times(inverse, d >> 24) + alpha) << 24 |
               (times(inverse, (d >> 16) & 0xFF) + r) << 16 |
               (times(inverse, (d >> 8) & 0xFF) + g) << 8 | (times(inverse, d & 0xFF) + b);
    }
}

// Shares BlendPixel with the row blends' scalar path, so single pixels drawn this way match those
// drawn by Blend.
Uint32 SpriteBlend::Over(Uint32 source, Uint32 under) { return BlendPixel(source, under); }
