#include "platform/render/sdl/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameView.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/sdl/EffectPainter.h"
#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/GlyphCache.h"
#include "platform/render/sdl/MeshPainter.h"
#include "platform/render/sdl/PngEncoder.h"
#include "platform/render/sdl/RoundedIcon.h"
#include "platform/render/sdl/SpriteSheet.h"
#include "platform/render/sdl/StillLayer.h"
#include "platform/render/sdl/TextShelves.h"
#include "platform/render/sdl/UiPainter.h"
#include "platform/render/sdl/Window.h"
#include "platform/render/sdl/WorldTextPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace {

// On a GPU, rows of the sprites' texture kept for text: room for the glyphs and labels of a
// 1080 x 1920 screen with as many again to spare, so that the shelves seldom start over.
constexpr int textRoomRows = 1024;

// With no camera there is nothing to show: a plain black screen.
const Color noCameraBackground{0.f, 0.f, 0.f, 1.f};

// Something to draw in the world, and where it goes in painter's order. A shape's labels and
// effects share its place (its group) so that a neighbour never slips between a cube and its
// number; within a group, sub orders them.
struct WorldItem {
    float groupDepth;
    int group;
    int sub;
    const Component* component;
    glm::mat4 model;
};

// Within a shape's group: its trail behind it, its labels and bursts on top.
enum ItemOrder { trailOrder = -1, meshOrder = 0, textOrder = 1, effectOrder = 2 };

const MeshRenderer* DrawnMesh(const GameObject& object) {
    const auto* mesh = object.GetComponent<MeshRenderer>();
    return mesh && mesh->enabled() ? mesh : nullptr;
}

template <typename T>
void AppendBytes(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

float LineDepth(const LineRenderer& line, const FrameView& view) {
    if (line.positions.empty()) return -1.f;
    return view.Depth((line.positions.front() + line.positions.back()) * 0.5f);
}

// A line (the aim line) runs over the board's faces but under their numbers: the labels drawn
// before the last line wait and draw just after it, every other item keeping its place.
void DrawTextsAfterLines(std::vector<WorldItem>& items) {
    const auto isLine = [](const WorldItem& item) {
        return dynamic_cast<const LineRenderer*>(item.component) != nullptr;
    };
    const auto lastLine = std::find_if(items.rbegin(), items.rend(), isLine);
    if (lastLine == items.rend()) return;
    std::stable_partition(items.begin(), lastLine.base(), [](const WorldItem& item) {
        return dynamic_cast<const TextMesh*>(item.component) == nullptr;
    });
}

}  // namespace

struct RenderSystem::Backend {
    Backend(World& world, SDL_Surface* surface, SDL_Renderer* renderer, Window* window)
        : world(world),
          surface(surface),
          renderer(renderer),
          window(window),
          accelerated(window && window->accelerated()),
          batch(renderer),
          glyphs(renderer),
          sprites(renderer, accelerated ? textRoomRows : 0),
          meshes(batch, sprites, world.meshes, world.boardTexture),
          worldText(renderer, batch, glyphs),
          effects(batch, sprites),
          ui(batch, glyphs, world.sprites),
          still(renderer) {
        batch.DrawDirectlyInto(surface);
        batch.SetAccelerated(accelerated);
        if (accelerated && sprites.texture()) {
            // One texture for the whole frame: sprites, text and plain colours go in one call.
            shelves = std::make_unique<TextShelves>(sprites.texture(), sprites.room(), batch);
            glyphs.DrawFrom(shelves.get());
            worldText.DrawFrom(shelves.get());
            batch.DrawPlainFrom(sprites.texture(), sprites.WhiteUv());
        }
    }

    glm::ivec2 OutputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {w, h};
    }

    ScreenMetrics Screen() const { return world.screen.MetricsFor(glm::vec2(OutputSize())); }

    void DrawBackground(const Color& top, const Color& bottom);
    void CollectWorld(const Transform& t, const glm::mat4& parent, const FrameView& view, int group,
                      float groupDepth);
    void DrawItem(const WorldItem& item, const FrameView& view);
    StillLayer::Entry Plan(const WorldItem& item, const FrameView& view);
    std::string FrameKey(const FrameView& view, const Color& top, const Color& bottom) const;
    void DrawWorld();
    void DrawUi();
    void Render();

    World& world;
    SDL_Surface* surface;          // ours: offscreen, or the software path of a window
    void* windowPixels = nullptr;  // the window's pixels, when surface is drawn straight in them
    SDL_Renderer* renderer;
    Window* window;  // on screen only
    // A GPU draws everything again each frame for less than the still layer's copy would cost.
    bool accelerated;
    GeometryBatch batch;
    GlyphCache glyphs;
    SpriteSheet sprites;
    MeshPainter meshes;
    WorldTextPainter worldText;
    EffectPainter effects;
    UiPainter ui;
    struct BackgroundBand {
        int top = 0, rows = 0;
        SDL_Color color{0, 0, 0, 255};
    };
    std::vector<BackgroundBand> backgroundBands;
    glm::ivec2 backgroundSize{-1};
    Color backgroundTop{-1.f}, backgroundBottom{-1.f};
    StillLayer still;
    std::unique_ptr<TextShelves> shelves;  // on a GPU
    std::vector<WorldItem> items;
    std::vector<StillLayer::Entry> entries;  // the items drawn, in order
    std::vector<std::size_t> entryItems;     // the item of each entry
    std::string signatureBytes;              // kept to spare an allocation per item
    RenderStats stats;
};

void RenderSystem::Backend::DrawBackground(const Color& top, const Color& bottom) {
    const glm::ivec2 size = OutputSize();
    if (accelerated) {
        // A GPU shades the gradient itself, smoothly, in one quad.
        const glm::vec2 corners[4] = {{0.f, 0.f}, {size.x, 0.f}, glm::vec2(size), {0.f, size.y}};
        const Color opaqueTop{top.r, top.g, top.b, 1.f},
            opaqueBottom{bottom.r, bottom.g, bottom.b, 1.f};
        const Color colors[4] = {opaqueTop, opaqueTop, opaqueBottom, opaqueBottom};
        batch.Use(nullptr);
        batch.AddQuad(corners, colors);
        return;
    }
    // The gradient's rows, as bands of one colour each, worked out when it changes. Each band is
    // written, not blended: a plain fill is the cheapest full-screen draw SDL's software renderer
    // has (a copy of a gradient texture stretched across the screen costs several times more).
    if (size != backgroundSize || top != backgroundTop || bottom != backgroundBottom) {
        backgroundBands.clear();
        const int rows = std::max(1, size.y);
        for (int y = 0; y < rows; ++y) {
            const float t = rows > 1 ? static_cast<float>(y) / (rows - 1) : 0.f;
            SDL_Color c = ToSdlColor(glm::mix(top, bottom, t));
            c.a = 255;
            const SDL_Color* last =
                backgroundBands.empty() ? nullptr : &backgroundBands.back().color;
            if (!last || last->r != c.r || last->g != c.g || last->b != c.b)
                backgroundBands.push_back({y, 0, c});
            ++backgroundBands.back().rows;
        }
        backgroundSize = size;
        backgroundTop = top;
        backgroundBottom = bottom;
    }
    for (const BackgroundBand& band : backgroundBands)
        batch.FillOpaque({0, band.top, size.x, band.rows}, band.color);
}

void RenderSystem::Backend::CollectWorld(const Transform& t, const glm::mat4& parent,
                                         const FrameView& view, int group, float groupDepth) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf()) return;
    if (object.GetComponent<Canvas>()) return;  // screen UI, drawn on top
    glm::mat4 model = parent * t.LocalMatrix();
    if (const auto* clip = object.GetComponent<Animation>(); clip && clip->enabled())
        model = glm::scale(model, clip->ScaleAt(world.time.timeAsDouble()));
    if (const MeshRenderer* mesh = DrawnMesh(object)) {
        group = static_cast<int>(items.size());
        groupDepth = view.Depth(glm::vec3(model[3]));
        items.push_back({groupDepth, group, meshOrder, mesh, model});
    }
    const auto add = [&](const Component* component, int order, float ownDepth) {
        if (group >= 0)
            items.push_back({groupDepth, group, order, component, model});
        else
            items.push_back({ownDepth, static_cast<int>(items.size()), order, component, model});
    };
    const float depth = view.Depth(glm::vec3(model[3]));
    for (const auto& component : object.Components()) {
        if (!component->enabled()) continue;
        const Component* c = component.get();
        if (dynamic_cast<const TextMesh*>(c))
            add(c, textOrder, depth);
        else if (dynamic_cast<const TrailRenderer*>(c))
            add(c, trailOrder, depth);
        else if (dynamic_cast<const ParticleEffect*>(c))
            add(c, effectOrder, depth);
        else if (const auto* line = dynamic_cast<const LineRenderer*>(c))
            items.push_back(
                {LineDepth(*line, view), static_cast<int>(items.size()), effectOrder, c, model});
    }
    for (const Transform* child : t.Children())
        CollectWorld(*child, model, view, group, groupDepth);
}

void RenderSystem::Backend::DrawItem(const WorldItem& item, const FrameView& view) {
    const Component* c = item.component;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c))
        meshes.Draw(*mesh, item.model, view);
    else if (const auto* text = dynamic_cast<const TextMesh*>(c))
        worldText.Draw(*text, item.model, view);
    else if (const auto* trail = dynamic_cast<const TrailRenderer*>(c))
        effects.Draw(*trail, glm::vec3(item.model[3]), world.time.time(), view);
    else if (const auto* burst = dynamic_cast<const ParticleEffect*>(c))
        effects.Draw(*burst, world.time.timeAsDouble(), view);
    else if (const auto* line = dynamic_cast<const LineRenderer*>(c))
        effects.Draw(*line, view);
}

// A mesh or a text draws the same pixels while its model, its fields and the frame's view stay
// as they were; the other items (balls, trails, bursts, lines) get no signature and are always
// drawn, a burst from a box known beforehand (none while it is not playing).
StillLayer::Entry RenderSystem::Backend::Plan(const WorldItem& item, const FrameView& view) {
    StillLayer::Entry entry;
    entry.key = item.component;
    std::string& bytes = signatureBytes;
    bytes.clear();
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(item.component)) {
        // A sphere is a ball, which moves: drawn live, from a box known before drawing, at no
        // cost of a signature.
        if (meshes.BoxBeforeDrawing(*mesh, item.model, view, entry.box)) {
            entry.boxKnown = true;
            return entry;
        }
        AppendBytes(bytes, item.model);
        AppendBytes(bytes, mesh->shape);
        const Material& m = mesh->material;
        AppendBytes(bytes, m.color);
        AppendBytes(bytes, m.textureOffset);
        AppendBytes(bytes, m.useBoardTexture);
        AppendBytes(bytes, m.saturation);
        AppendBytes(bytes, m.glow);
        AppendBytes(bytes, meshes.SurfaceColor(m));
        bytes += mesh->mesh;
        StillLayer::Sign(entry, bytes);
    } else if (const auto* burst = dynamic_cast<const ParticleEffect*>(item.component)) {
        entry.boxKnown =
            effects.BoxBeforeDrawing(*burst, world.time.timeAsDouble(), view, entry.box);
    } else if (const auto* text = dynamic_cast<const TextMesh*>(item.component)) {
        AppendBytes(bytes, item.model);
        AppendBytes(bytes, text->color);
        AppendBytes(bytes, text->characterSize);
        AppendBytes(bytes, text->bold);
        AppendBytes(bytes, text->maxWidth);
        AppendBytes(bytes, text->narrowest);
        bytes += text->text;
        StillLayer::Sign(entry, bytes);
    }
    return entry;
}

std::string RenderSystem::Backend::FrameKey(const FrameView& view, const Color& top,
                                            const Color& bottom) const {
    std::string key;
    AppendBytes(key, view.viewProjection);
    AppendBytes(key, view.eye);
    AppendBytes(key, view.forward);
    AppendBytes(key, view.screenSize);
    AppendBytes(key, view.focalPixels);
    AppendBytes(key, view.nearPlane);
    AppendBytes(key, top);
    AppendBytes(key, bottom);
    AppendBytes(key, OutputSize());
    return key;
}

void RenderSystem::Backend::DrawWorld() {
    const Camera* camera = Camera::Main(world);
    const Color top = camera ? camera->backgroundTop : noCameraBackground;
    const Color bottom = camera ? camera->backgroundBottom : noCameraBackground;
    if (!camera) {
        DrawBackground(top, bottom);
        return;
    }
    const FrameView view(camera->View(), glm::vec2(OutputSize()));
    items.clear();
    for (const GameObject* root : world.RootObjects())
        CollectWorld(root->transform(), glm::mat4(1.f), view, -1, 0.f);
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.groupDepth != b.groupDepth) return a.groupDepth > b.groupDepth;
        if (a.group != b.group) return a.group < b.group;
        return a.sub < b.sub;
    });
    DrawTextsAfterLines(items);
    // Effects reach in front of the camera from anywhere; shapes behind it are dropped.
    const auto dropped = [&](const WorldItem& item) {
        return item.groupDepth < view.nearPlane && item.sub == meshOrder;
    };
    stats.worldItems = static_cast<int>(items.size());
    if (accelerated) {
        DrawBackground(top, bottom);
        for (const WorldItem& item : items)
            if (!dropped(item)) DrawItem(item, view);
        return;
    }
    entries.clear();
    entryItems.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (dropped(items[i])) continue;
        entries.push_back(Plan(items[i], view));
        entryItems.push_back(i);
    }
    still.Draw(
        FrameKey(view, top, bottom), OutputSize(), entries, batch,
        [&] { DrawBackground(top, bottom); },
        [&](std::size_t entry) { DrawItem(items[entryItems[entry]], view); });
}

void RenderSystem::Backend::DrawUi() {
    const std::vector<UiElement> elements = UiLayout::Build(world, Screen());
    for (const UiElement& element : elements) ui.Draw(element);
    stats.uiElements = static_cast<int>(elements.size());
}

void RenderSystem::Backend::Render() {
    batch.drawCalls = 0;
    batch.triangleCount = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawWorld();
    DrawUi();
    batch.Flush();
    batch.EndFrame();
    worldText.EndFrame();
    glyphs.EndFrame();
    stats.drawCalls = batch.drawCalls;
    stats.triangles = batch.triangleCount;
}

namespace {

SDL_Surface* NewSurface(glm::ivec2 size) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                          SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// A software drawing: the renderer draws into a surface of ours, which our own painters write too.
// In a window whose pixels are 32-bit RGB (every desktop we know, the fourth byte unused) that
// surface is the window's own memory, read as ARGB: nothing is copied to show a frame and no
// second frame is held.
std::unique_ptr<RenderSystem::Backend> RenderSystem::SoftwareBackend(World& world, glm::ivec2 size,
                                                                     Window* window) {
    SDL_Surface* pixels = window ? window->softwareSurface() : nullptr;
    const bool shareable =
        pixels && pixels->format->BytesPerPixel == 4 && pixels->format->Rmask == 0x00FF0000u &&
        pixels->format->Gmask == 0x0000FF00u && pixels->format->Bmask == 0x000000FFu &&
        !SDL_MUSTLOCK(pixels) && pixels->w == size.x && pixels->h == size.y;
    SDL_Surface* surface =
        shareable ? SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32,
                                                       pixels->pitch, SDL_PIXELFORMAT_ARGB8888)
                  : NewSurface(size);
    auto backend =
        std::make_unique<Backend>(world, surface, SDL_CreateSoftwareRenderer(surface), window);
    backend->windowPixels = shareable ? pixels->pixels : nullptr;
    return backend;
}

RenderSystem::RenderSystem(World& world, glm::ivec2 outputSize)
    : backend(SoftwareBackend(world, outputSize, nullptr)) {}

// On the software path the window shows a copy of the frame drawn as offscreen: the same pixels
// as a replay's, drawn by the same code.
RenderSystem::RenderSystem(World& world, Window& window)
    : backend(window.accelerated()
                  ? std::make_unique<Backend>(world, nullptr, window.renderer(), &window)
                  : SoftwareBackend(world, window.pixelSize(), &window)) {}

RenderSystem::~RenderSystem() { ReleaseBackend(); }

void RenderSystem::ReleaseBackend() {
    SDL_Surface* surface = backend->surface;
    SDL_Renderer* renderer = surface ? backend->renderer : nullptr;  // ours, not the window's
    backend.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

glm::ivec2 RenderSystem::outputSize() const { return backend->OutputSize(); }

void RenderSystem::SetOutputSize(glm::ivec2 size) {
    if (backend->window || size == outputSize()) return;
    // A new surface needs a new renderer, and the textures belong to the renderer.
    World& world = backend->world;
    ReleaseBackend();
    backend = SoftwareBackend(world, size, nullptr);
}

void RenderSystem::FollowWindowSize() {
    Window* window = backend->window;
    if (!window || window->accelerated()) return;
    const SDL_Surface* pixels = window->softwareSurface();
    const bool moved = backend->windowPixels && pixels && pixels->pixels != backend->windowPixels;
    if (window->pixelSize() == outputSize() && !moved) return;
    World& world = backend->world;
    ReleaseBackend();
    backend = SoftwareBackend(world, window->pixelSize(), window);
}

void RenderSystem::Render() {
    FollowWindowSize();
    backend->Render();
}

void RenderSystem::Present() {
    Window* window = backend->window;
    if (!window) return;
    if (window->accelerated()) {
        SDL_RenderPresent(backend->renderer);
        return;
    }
    SDL_RenderFlush(backend->renderer);
    if (backend->windowPixels) {
        window->ShowSoftwareSurface();
        return;
    }
    SDL_Surface* from = backend->surface;
    SDL_Surface* to = window->softwareSurface();
    // The window's pixels are 32-bit RGB on every desktop we know (the alpha byte unused): then
    // rows are copied as they are, else SDL converts them.
    if (!to || to->w != from->w || to->h != from->h) return;
    if (to->format->BytesPerPixel == 4 && to->format->Rmask == from->format->Rmask &&
        to->format->Gmask == from->format->Gmask && to->format->Bmask == from->format->Bmask &&
        !SDL_MUSTLOCK(to)) {
        const std::size_t rowBytes = static_cast<std::size_t>(from->w) * 4;
        for (int y = 0; y < from->h; ++y)
            std::memcpy(
                static_cast<Uint8*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch,
                static_cast<const Uint8*>(from->pixels) +
                    static_cast<std::ptrdiff_t>(y) * from->pitch,
                rowBytes);
    } else {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(from, nullptr, to, nullptr);
    }
    window->ShowSoftwareSurface();
}

const RenderStats& RenderSystem::stats() const { return backend->stats; }

namespace {

// What the renderer drew, as an ARGB surface the caller frees; null when it cannot be read.
SDL_Surface* ReadFrame(SDL_Renderer* renderer, glm::ivec2 size) {
    SDL_Surface* frame = NewSurface(size);
    if (!frame) return nullptr;
    SDL_RenderFlush(renderer);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                             frame->pitch) != 0) {
        SDL_FreeSurface(frame);
        return nullptr;
    }
    return frame;
}

// Screenshots are opaque: the game has no use for a window's alpha.
void MakeOpaque(SDL_Surface* frame) {
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    for (int y = 0; y < frame->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < frame->w; ++x) row[x] |= 0xFF000000u;
    }
}

// Encodes the picture, frees it and writes the file whole; a null picture is an error.
FileWriteResult WritePicture(const std::filesystem::path& file, SDL_Surface* picture) {
    const std::optional<std::vector<std::byte>> png =
        picture ? PngEncoder::Encode(picture) : std::optional<std::vector<std::byte>>();
    if (picture) SDL_FreeSurface(picture);
    if (!png) return {std::string("cannot make the picture: ") + SDL_GetError()};
    return AtomicFile::Write(file, *png);
}

}  // namespace

FileWriteResult RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    // Refused before drawing, so that a bad name costs no frame and leaves nothing behind.
    if (FileWriteResult check = AtomicFile::CheckTarget(file); !check) return check;
    Render();
    SDL_Surface* shot = ReadFrame(backend->renderer, outputSize());
    if (shot) MakeOpaque(shot);
    return WritePicture(file, shot);
}

FileWriteResult RenderSystem::SaveIcon(const std::filesystem::path& file, int samples,
                                       float cornerRadius) {
    if (FileWriteResult check = AtomicFile::CheckTarget(file); !check) return check;
    Render();
    SDL_Surface* frame = ReadFrame(backend->renderer, outputSize());
    SDL_Surface* icon = frame ? RoundedIcon::FromFrame(frame, samples, cornerRadius) : nullptr;
    if (frame) SDL_FreeSurface(frame);
    return WritePicture(file, icon);
}
