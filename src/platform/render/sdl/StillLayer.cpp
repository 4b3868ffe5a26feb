#include "platform/render/sdl/StillLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Coverage is kept per cell of this many pixels: coarse, so marking a ball costs a few cells, and
// on the safe side, since a cell touched anywhere counts as touched.
constexpr int cellPixels = 16;
// Pixels a shape may reach beyond the corners it was drawn from: rounding of a copy's rectangle,
// the end pixels of a line.
constexpr float reach = 2.f;
// After this many frames a layer that still holds is built again if that keeps more shapes.
constexpr int refreshFrames = 60;
// A layer rebuilt on two frames running is given up for this many frames: the shapes keep
// changing, and building costs a copy more than drawing them.
constexpr int coolFrames = 30;
// Fewer shapes kept than this do not pay for the copy of the layer.
constexpr int fewestKept = 4;
// A packed layer's runs: the top bit of the word that counts them, and the fewest pixels a run
// takes (shorter ones stay in a stretch of pixels, which costs a word less).
constexpr std::uint32_t runBit = 0x80000000u;
constexpr int shortestRun = 3;

// The cells of the output that something drawn live has touched so far.
class Coverage {
public:
    explicit Coverage(glm::ivec2 size)
        : columns(std::max(1, (size.x + cellPixels - 1) / cellPixels)),
          rows(std::max(1, (size.y + cellPixels - 1) / cellPixels)),
          cells(static_cast<std::size_t>(columns) * rows, 0) {}

    void Mark(const StillLayer::Entry& entry) {
        if (!entry.boxKnown) {
            everywhere = true;
            return;
        }
        if (everywhere || !Cells(entry.box)) return;
        for (int y = y0; y <= y1; ++y)
            std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * columns + x0, x1 - x0 + 1,
                        1);
    }
    bool Touches(const glm::vec4& box) {
        if (!Cells(box)) return false;
        if (everywhere) return true;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (cells[static_cast<std::size_t>(y) * columns + x]) return true;
        return false;
    }

private:
    // The cells under the box, reach included, clamped to the output; false for an empty box.
    bool Cells(const glm::vec4& box) {
        if (box.z < box.x || box.w < box.y) return false;
        const auto cell = [](float v, int count) {
            return std::clamp(static_cast<int>(std::floor(v / cellPixels)), 0, count - 1);
        };
        x0 = cell(box.x - reach, columns);
        y0 = cell(box.y - reach, rows);
        x1 = cell(box.z + reach, columns);
        y1 = cell(box.w + reach, rows);
        return true;
    }

    int columns, rows;
    std::vector<unsigned char> cells;
    bool everywhere = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool SameSignature(const StillLayer::Entry& entry, const std::uint64_t (&signature)[2]) {
    return entry.signature[0] == signature[0] && entry.signature[1] == signature[1];
}

}  // namespace

StillLayer::~StillLayer() {
    if (texture) SDL_DestroyTexture(texture);
}

void StillLayer::Sign(Entry& entry, std::string_view bytes) {
    // Two unrelated 64-bit hashes: two shapes of different looks sharing both is not a worry.
    std::uint64_t fnv = 14695981039346656037ull;
    for (const char c : bytes) fnv = (fnv ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    entry.signature[0] = fnv;
    entry.signature[1] = std::hash<std::string_view>{}(bytes);
    entry.hasSignature = true;
}

void StillLayer::Draw(const std::string& frameKey, glm::ivec2 outputSize,
                      std::vector<Entry>& entries, GeometryBatch& batch,
                      const std::function<void()>& drawBackground,
                      const std::function<void(std::size_t)>& drawEntry) {
    ++frame;
    if (frameKey != key) {
        key = frameKey;
        known.clear();
        layerOrder.clear();
        layerSignatures.clear();
    }
    PlaceFromLastFrame(entries);
    int gain = 0;
    const bool kept = (texture || !rowStarts.empty()) && layerSize == outputSize;
    const bool holds = kept && !layerOrder.empty() && LayerStillHolds(entries, outputSize, gain);
    bool inOutput = false;  // the layer was drawn in the output this frame
    const auto drawAllLive = [&] {
        for (Entry& entry : entries) entry.fromLayer = false;
        drawBackground();
        DrawLive(entries, batch, drawEntry);
        Remember(entries);
    };
    if (!holds || (framesSinceBuild >= refreshFrames && gain >= fewestKept)) {
        if (!holds && builtLastFrame) coolDown = coolFrames;
        builtLastFrame = false;
        layerOrder.clear();
        layerSignatures.clear();
        const bool build = coolDown == 0 && ChooseStill(entries, outputSize) >= fewestKept &&
                           Build(entries, outputSize, batch, drawBackground, drawEntry, inOutput);
        if (coolDown > 0) --coolDown;
        if (!build || (!inOutput && !Copy(batch))) return drawAllLive();
        builtLastFrame = true;
        framesSinceBuild = 0;
    } else {
        builtLastFrame = false;
        if (!Copy(batch)) {
            // The output can no longer be written as the layer was.
            Forget();
            return drawAllLive();
        }
    }
    DrawLive(entries, batch, drawEntry);
    ++framesSinceBuild;
    Remember(entries);
}

void StillLayer::PlaceFromLastFrame(std::vector<Entry>& entries) const {
    for (Entry& entry : entries) {
        entry.stable = false;
        entry.fromLayer = false;
        if (!entry.hasSignature) continue;
        const auto found = known.find(entry.key);
        if (found == known.end() || !SameSignature(entry, found->second.signature)) continue;
        entry.stable = true;
        entry.boxKnown = true;
        entry.box = found->second.box;
    }
}

bool StillLayer::LayerStillHolds(std::vector<Entry>& entries, glm::ivec2 outputSize,
                                 int& gain) const {
    Coverage live(outputSize);
    std::size_t kept = 0, next = 0;
    for (Entry& entry : entries) {
        const auto found = entry.stable ? layerOrder.find(entry.key) : layerOrder.end();
        const bool inLayer = found != layerOrder.end() &&
                             entry.signature[0] == layerSignatures[found->second][0] &&
                             entry.signature[1] == layerSignatures[found->second][1];
        if (!inLayer) {
            if (entry.stable) ++gain;
            live.Mark(entry);
            continue;
        }
        // In the layer's own order, and under nothing drawn live before it.
        if (found->second < next || live.Touches(entry.box)) return false;
        next = found->second + 1;
        entry.fromLayer = true;
        ++kept;
    }
    return kept == layerOrder.size();
}

int StillLayer::ChooseStill(std::vector<Entry>& entries, glm::ivec2 outputSize) const {
    Coverage live(outputSize);
    int kept = 0;
    for (Entry& entry : entries) {
        entry.fromLayer = entry.stable && !live.Touches(entry.box);
        if (entry.fromLayer)
            ++kept;
        else
            live.Mark(entry);
    }
    return kept;
}

bool StillLayer::Build(std::vector<Entry>& entries, glm::ivec2 outputSize, GeometryBatch& batch,
                       const std::function<void()>& drawBackground,
                       const std::function<void(std::size_t)>& drawEntry, bool& inOutput) {
    batch.Flush();
    const auto drawStill = [&] {
        drawBackground();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].fromLayer) continue;
            drawEntry(i);
            layerOrder[entries[i].key] = layerSignatures.size();
            layerSignatures.push_back({entries[i].signature[0], entries[i].signature[1]});
        }
    };
    if (const SDL_Surface* output = batch.WritableOutput();
        output && output->w == outputSize.x && output->h == outputSize.y) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        drawStill();
        // Everything drawn so far lands in the output before it is read.
        output = batch.WritableOutput();
        if (!output) {
            Forget();
            return false;
        }
        Pack(*output);
        layerSize = outputSize;
        inOutput = true;
        return true;
    }
    packed.clear();
    rowStarts.clear();
    if (!texture || layerSize != outputSize) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    outputSize.x, outputSize.y);
        layerSize = outputSize;
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer, texture) != 0) return false;
    drawStill();
    batch.Flush();
    SDL_SetRenderTarget(renderer, nullptr);
    return true;
}

bool StillLayer::Copy(GeometryBatch& batch) {
    if (texture) return SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    SDL_Surface* output = batch.WritableOutput();
    if (rowStarts.empty() || !output || output->w != layerSize.x || output->h != layerSize.y)
        return false;
    Unpack(*output);
    return true;
}

void StillLayer::Forget() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    packed.clear();
    rowStarts.clear();
    layerOrder.clear();
    layerSignatures.clear();
}

void StillLayer::Pack(const SDL_Surface& output) {
    packed.clear();
    rowStarts.clear();
    const int width = output.w;
    for (int y = 0; y < output.h; ++y) {
        rowStarts.push_back(packed.size());
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(output.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * output.pitch);
        int stretch = 0;  // first pixel not yet packed
        const auto packStretch = [&](int end) {
            if (end <= stretch) return;
            packed.push_back(static_cast<std::uint32_t>(end - stretch));
            packed.insert(packed.end(), row + stretch, row + end);
        };
        for (int x = 0; x < width;) {
            int end = x + 1;
            while (end < width && row[end] == row[x]) ++end;
            if (end - x >= shortestRun) {
                packStretch(x);
                packed.push_back(runBit | static_cast<std::uint32_t>(end - x));
                packed.push_back(row[x]);
                stretch = end;
            }
            x = end;
        }
        packStretch(width);
    }
}

void StillLayer::Unpack(SDL_Surface& output) const {
    for (int y = 0; y < output.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * output.pitch);
        const std::uint32_t* word = packed.data() + rowStarts[y];
        for (int x = 0; x < output.w;) {
            const std::uint32_t count = *word & ~runBit;
            if (*word++ & runBit) {
                std::fill_n(row + x, count, *word++);
            } else {
                std::memcpy(row + x, word, count * sizeof(Uint32));
                word += count;
            }
            x += static_cast<int>(count);
        }
    }
}

void StillLayer::DrawLive(std::vector<Entry>& entries, GeometryBatch& batch,
                          const std::function<void(std::size_t)>& drawEntry) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (entry.fromLayer) continue;
        batch.ResetTouched();
        drawEntry(i);
        entry.box = batch.touched();
        entry.boxKnown = true;
    }
}

void StillLayer::Remember(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (!entry.hasSignature) continue;
        Known& k = known[entry.key];
        k.signature[0] = entry.signature[0];
        k.signature[1] = entry.signature[1];
        k.box = entry.box;
        k.seen = frame;
    }
    // Components come and go: forget those not drawn this frame once they outnumber the rest.
    if (known.size() > 2 * entries.size() + 64)
        std::erase_if(known, [this](const auto& k) { return k.second.seen != frame; });
}
