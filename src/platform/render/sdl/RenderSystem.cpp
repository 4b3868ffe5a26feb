#include "platform/render/sdl/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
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
#include "platform/render/sdl/DirtyRects.h"
#include "platform/render/sdl/EffectPainter.h"
#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/GlyphCache.h"
#include "platform/render/sdl/MeshPainter.h"
#include "platform/render/sdl/PngEncoder.h"
#include "platform/render/sdl/RoundedIcon.h"
#include "platform/render/sdl/SpriteSheet.h"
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
enum class ItemKind { mesh, text, trail, burst, line };

struct WorldItem {
    float groupDepth;
    int group;
    int sub;
    ItemKind kind;
    const Component* component;  // of the kind's class
    glm::mat4 model;

    template <typename T>
    const T& As() const {
        return *static_cast<const T*>(component);
    }
};

// Within a shape's group: its trail behind it, its labels and bursts on top.
enum ItemOrder { trailOrder = -1, meshOrder = 0, textOrder = 1, effectOrder = 2 };

// Null for a disabled mesh as well as a missing one, so a disabled mesh opens no group for its
// labels.
const MeshRenderer* DrawnMesh(const GameObject& object) {
    const auto* mesh = object.GetComponent<MeshRenderer>();
    return mesh && mesh->enabled() ? mesh : nullptr;
}

// Copies the value's memory as it lies, so keys are compared bit by bit: 0.f and -0.f give
// different bytes.
template <typename T>
void AppendBytes(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Measured halfway between the first and last points; those between do not count. An empty line
// gets -1, which sorts it after everything at a positive depth.
float LineDepth(const LineRenderer& line, const FrameView& view) {
    if (line.positions.empty()) return -1.f;
    return view.Depth((line.positions.front() + line.positions.back()) * 0.5f);
}

// A line (the aim line) runs over the board's faces but under their numbers: the labels drawn
// before the last line wait and draw just after it, every other item keeping its place.
void DrawTextsAfterLines(std::vector<WorldItem>& items) {
    const auto isLine = [](const WorldItem& item) { return item.kind == ItemKind::line; };
    const auto lastLine = std::find_if(items.rbegin(), items.rend(), isLine);
    if (lastLine == items.rend()) return;
    std::stable_partition(items.begin(), lastLine.base(),
                          [](const WorldItem& item) { return item.kind != ItemKind::text; });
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
          ui(batch, glyphs, world.sprites) {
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

    // Asked of the renderer at each call rather than stored, so a resized window is noticed by the
    // next frame.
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
    DirtyRects::Entry Plan(const WorldItem& item, const FrameView& view);
    DirtyRects::Entry Plan(const UiElement& element);
    std::string FrameKey() const;
    void CollectFrame();
    void DrawEntry(std::size_t entry);
    void DrawMeasured(std::size_t entry);
    void DrawWhole();
    void MeasureChanged();
    void DrawChanged();
    void Render();

    World& world;
    SDL_Surface* surface;          // ours: offscreen, or the software path of a window
    void* windowPixels = nullptr;  // the window's pixels, when surface is drawn straight in them
    SDL_Renderer* renderer;
    Window* window;  // on screen only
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
    // The frame being drawn: its view (none without a camera), background, world items and UI.
    std::optional<FrameView> view;
    Color top{0.f}, bottom{0.f};
    std::unique_ptr<TextShelves> shelves;  // on a GPU
    std::vector<WorldItem> items;
    std::vector<UiElement> elements;
    // What is drawn, in order: the world's items (not every item is), then the UI's elements.
    std::vector<DirtyRects::Entry> entries;
    std::vector<std::size_t> entryItems;  // the item of each of the world's entries
    DirtyRects dirty;
    // What the frames since the last show drew again: everything, or only these rectangles.
    bool drewWhole = true;
    std::vector<SDL_Rect> drawnRects;
    std::string signatureBytes;  // kept to spare an allocation per item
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
        items.push_back({groupDepth, group, meshOrder, ItemKind::mesh, mesh, model});
    }
    const auto add = [&](const Component* component, ItemKind kind, int order, float ownDepth) {
        if (group >= 0)
            items.push_back({groupDepth, group, order, kind, component, model});
        else
            items.push_back(
                {ownDepth, static_cast<int>(items.size()), order, kind, component, model});
    };
    const float depth = view.Depth(glm::vec3(model[3]));
    // The classes drawn are final: their type says what they are, for less than a cast costs
    // on each of a ball's components.
    for (const auto& component : object.Components()) {
        if (!component->enabled()) continue;
        const Component* c = component.get();
        const std::type_info& type = typeid(*c);
        if (type == typeid(TextMesh))
            add(c, ItemKind::text, textOrder, depth);
        else if (type == typeid(TrailRenderer))
            add(c, ItemKind::trail, trailOrder, depth);
        else if (type == typeid(ParticleEffect))
            add(c, ItemKind::burst, effectOrder, depth);
        else if (type == typeid(LineRenderer))
            items.push_back({LineDepth(*static_cast<const LineRenderer*>(c), view),
                             static_cast<int>(items.size()), effectOrder, ItemKind::line, c,
                             model});
    }
    for (const Transform* child : t.Children())
        CollectWorld(*child, model, view, group, groupDepth);
}

void RenderSystem::Backend::DrawItem(const WorldItem& item, const FrameView& view) {
    switch (item.kind) {
        case ItemKind::mesh:
            meshes.Draw(item.As<MeshRenderer>(), item.model, view);
            return;
        case ItemKind::text:
            worldText.Draw(item.As<TextMesh>(), item.model, view);
            return;
        case ItemKind::trail:
            effects.Draw(item.As<TrailRenderer>(), glm::vec3(item.model[3]), world.time.time(),
                         view);
            return;
        case ItemKind::burst:
            effects.Draw(item.As<ParticleEffect>(), world.time.timeAsDouble(), view);
            return;
        case ItemKind::line:
            effects.Draw(item.As<LineRenderer>(), view);
            return;
    }
}

// A mesh or a text draws the same pixels while its model, its fields and the frame's view stay
// as they were; the other items (balls, trails, bursts, lines) get no signature and are always
// drawn, a burst from a box known beforehand (none while it is not playing).
DirtyRects::Entry RenderSystem::Backend::Plan(const WorldItem& item, const FrameView& view) {
    DirtyRects::Entry entry;
    entry.key = item.component;
    std::string& bytes = signatureBytes;
    bytes.clear();
    if (item.kind == ItemKind::mesh) {
        const auto* mesh = &item.As<MeshRenderer>();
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
        DirtyRects::Sign(entry, bytes);
    } else if (item.kind == ItemKind::burst) {
        entry.boxKnown = effects.BoxBeforeDrawing(item.As<ParticleEffect>(),
                                                  world.time.timeAsDouble(), view, entry.box);
    } else if (item.kind == ItemKind::trail) {
        entry.boxKnown = effects.BoxBeforeDrawing(
            item.As<TrailRenderer>(), glm::vec3(item.model[3]), world.time.time(), view, entry.box);
    } else if (item.kind == ItemKind::text) {
        const auto* text = &item.As<TextMesh>();
        AppendBytes(bytes, item.model);
        AppendBytes(bytes, text->color);
        AppendBytes(bytes, text->characterSize);
        AppendBytes(bytes, text->bold);
        AppendBytes(bytes, text->maxWidth);
        AppendBytes(bytes, text->narrowest);
        bytes += text->text;
        DirtyRects::Sign(entry, bytes);
    } else if (item.kind == ItemKind::line) {
        const auto* line = &item.As<LineRenderer>();
        bytes.append(reinterpret_cast<const char*>(line->positions.data()),
                     line->positions.size() * sizeof(glm::vec3));
        AppendBytes(bytes, line->startWidth);
        AppendBytes(bytes, line->endWidth);
        AppendBytes(bytes, line->startColor);
        AppendBytes(bytes, line->endColor);
        DirtyRects::Sign(entry, bytes);
    }
    return entry;
}

DirtyRects::Entry RenderSystem::Backend::Plan(const UiElement& element) {
    DirtyRects::Entry entry;
    entry.key = element.object;
    signatureBytes.clear();
    UiPainter::AppendLook(element, signatureBytes);
    DirtyRects::Sign(entry, signatureBytes);
    return entry;
}

std::string RenderSystem::Backend::FrameKey() const {
    std::string key;
    AppendBytes(key, view.has_value());
    if (view) {
        AppendBytes(key, view->viewProjection);
        AppendBytes(key, view->eye);
        AppendBytes(key, view->forward);
        AppendBytes(key, view->screenSize);
        AppendBytes(key, view->focalPixels);
        AppendBytes(key, view->nearPlane);
    }
    AppendBytes(key, top);
    AppendBytes(key, bottom);
    AppendBytes(key, OutputSize());
    // A mesh or a sprite painted anew draws otherwise under the same signature.
    AppendBytes(key, world.meshes.changes());
    AppendBytes(key, world.sprites.changes());
    return key;
}

void RenderSystem::Backend::CollectFrame() {
    const Camera* camera = Camera::Main(world);
    top = camera ? camera->backgroundTop : noCameraBackground;
    bottom = camera ? camera->backgroundBottom : noCameraBackground;
    view.reset();
    items.clear();
    entries.clear();
    entryItems.clear();
    if (camera) {
        view.emplace(camera->View(), glm::vec2(OutputSize()));
        for (const GameObject* root : world.RootObjects())
            CollectWorld(root->transform(), glm::mat4(1.f), *view, -1, 0.f);
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.groupDepth != b.groupDepth) return a.groupDepth > b.groupDepth;
            if (a.group != b.group) return a.group < b.group;
            return a.sub < b.sub;
        });
        DrawTextsAfterLines(items);
    }
    stats.worldItems = static_cast<int>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Effects reach in front of the camera from anywhere; shapes behind it are dropped.
        if (items[i].groupDepth < view->nearPlane && items[i].sub == meshOrder) continue;
        entries.push_back(accelerated ? DirtyRects::Entry{} : Plan(items[i], *view));
        entryItems.push_back(i);
    }
    elements = UiLayout::Build(world, Screen());
    stats.uiElements = static_cast<int>(elements.size());
    for (const UiElement& element : elements)
        entries.push_back(accelerated ? DirtyRects::Entry{} : Plan(element));
}

void RenderSystem::Backend::DrawEntry(std::size_t entry) {
    if (entry < entryItems.size())
        DrawItem(items[entryItems[entry]], *view);
    else
        ui.Draw(elements[entry - entryItems.size()]);
}

// Drawn, and its box taken from what it drew, for the next frame.
void RenderSystem::Backend::DrawMeasured(std::size_t entry) {
    batch.ResetTouched();
    DrawEntry(entry);
    DirtyRects::Entry& e = entries[entry];
    e.box = batch.touched();
    e.boxKnown = true;
    e.cutUnsafe = batch.touchedCutUnsafe();
}

void RenderSystem::Backend::DrawWhole() {
    drewWhole = true;
    DrawBackground(top, bottom);
    for (std::size_t i = 0; i < entries.size(); ++i) DrawMeasured(i);
}

// The changed entries whose pixels are not known beforehand are drawn into one pixel, put back
// afterwards: all that is wanted of them is the box they touch.
void RenderSystem::Backend::MeasureChanged() {
    const auto unknown = [](const DirtyRects::Entry& e) { return !e.unchanged && !e.boxKnown; };
    if (std::none_of(entries.begin(), entries.end(), unknown)) return;
    SDL_RenderFlush(renderer);
    Uint32& corner = *static_cast<Uint32*>(surface->pixels);
    const Uint32 kept = corner;
    const SDL_Rect one{0, 0, 1, 1};
    batch.SetClip(&one);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (unknown(entries[i])) DrawMeasured(i);
    batch.SetClip(nullptr);
    SDL_RenderFlush(renderer);
    corner = kept;
}

// The output holds the last frame: only the rectangles where something changed are drawn
// again, each from its background up, every entry that meets it clipped to it.
void RenderSystem::Backend::DrawChanged() {
    dirty.Compare(FrameKey(), entries);
    if (dirty.WholeFrame()) {
        DrawWhole();
        dirty.Remember(entries);
        return;
    }
    MeasureChanged();
    const glm::ivec2 size = OutputSize();
    const std::vector<SDL_Rect> rects = dirty.Rects(entries, size);
    std::int64_t area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<std::int64_t>(r.w) * r.h;
    // Past three quarters of the output, the clipping costs more than it spares.
    if (4 * area > 3 * static_cast<std::int64_t>(size.x) * size.y) {
        DrawWhole();
        dirty.Remember(entries);
        return;
    }
    if (window) drawnRects.insert(drawnRects.end(), rects.begin(), rects.end());
    for (const SDL_Rect& rect : rects) {
        batch.SetClip(&rect);
        DrawBackground(top, bottom);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (DirtyRects::Meets(entries[i], rect)) DrawMeasured(i);
    }
    batch.SetClip(nullptr);
    dirty.Remember(entries);
}

void RenderSystem::Backend::Render() {
    batch.drawCalls = 0;
    batch.triangleCount = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    CollectFrame();
    if (accelerated) {
        // A GPU draws everything again each frame for less than keeping the last one would cost.
        DrawBackground(top, bottom);
        for (std::size_t i = 0; i < entries.size(); ++i) DrawEntry(i);
    } else {
        DrawChanged();
    }
    batch.Flush();
    batch.EndFrame();
    worldText.EndFrame();
    glyphs.EndFrame();
    stats.drawCalls = batch.drawCalls;
    stats.triangles = batch.triangleCount;
}

namespace {

// A size of zero or less becomes one pixel: 0 by 720 is made 1 by 720. The caller owns the surface
// and must free it.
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
        // Only what was drawn again since the last show goes to the screen.
        window->ShowSoftwareSurface(backend->drewWhole ? nullptr : &backend->drawnRects);
        backend->drewWhole = false;
        backend->drawnRects.clear();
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

// The reference points into backend, so it dies when SetOutputSize replaces that; copy the stats
// to keep them longer.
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
