#pragma once

#include <glm/glm.hpp>

#include "platform/render/BoardTexture.h"
#include "platform/render/FrameView.h"
#include "platform/render/Material.h"
#include "platform/render/MeshCanvas.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/SpriteSheet.h"

// Turns mesh renderers into shaded triangles: the cube, sphere and quad itself, every other mesh
// through the painter registered for it. Every shape is convex or drawn part by part back to
// front, so back-face culling is all the hidden-surface work a shape needs; the order between
// shapes is the render system's painter's sort.
class MeshPainter : public MeshCanvas {
public:
    MeshPainter(GeometryBatch& batch, const SpriteSheet& sprites, const MeshRegistry& registry,
                const BoardTexture& texture)
        : batch(batch), sprites(sprites), registry(registry), texture(texture) {}

    void Draw(const MeshRenderer& mesh, const glm::mat4& model, const FrameView& view);

    void DrawBox(const glm::mat4& model, const Color& color) override {
        DrawBox(model, color, *current);
    }
    void DrawPrism(const glm::mat4& model, int sides, const Color& color) override {
        DrawPrism(model, sides, color, *current);
    }
    void DrawFlat(const glm::mat4& model, const std::vector<glm::vec2>& local,
                  const Color& color) override {
        DrawFlat(model, local, color, *current);
    }
    Color SurfaceColor(const Material& material) const override;
    // The box of pixels the mesh will touch (left, top, right, bottom), where that is known
    // without drawing it: a sphere's sprite. False for every other shape.
    bool BoxBeforeDrawing(const MeshRenderer& mesh, const glm::mat4& model, const FrameView& view,
                          glm::vec4& box) const;
    const FrameView& view() const override { return *current; }

private:
    struct SpritePlace {
        SpriteSheet::Sprite sprite = SpriteSheet::Sprite::Ball;
        int size = 1;
        glm::vec2 origin{0.f};  // top-left, whole pixels
    };
    bool PlaceSphere(const Material& material, const glm::mat4& model, const FrameView& view,
                     SpritePlace& place) const;
    void DrawBox(const glm::mat4& model, const Color& color, const FrameView& view,
                 float glassy = 0.f);
    void DrawCube(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawSphere(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawQuad(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawPrism(const glm::mat4& model, int sides, const Color& color, const FrameView& view);
    void DrawFlat(const glm::mat4& model, const std::vector<glm::vec2>& local, const Color& color,
                  const FrameView& view);
    void DrawGlassEdges(const glm::vec3 (&world)[8], const glm::vec2 (&screen)[8], float glassy,
                        const FrameView& view);

    GeometryBatch& batch;
    const SpriteSheet& sprites;
    const MeshRegistry& registry;
    const BoardTexture& texture;
    const FrameView* current = nullptr;  // the frame Draw is drawing
};
