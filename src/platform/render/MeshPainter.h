#pragma once

#include <glm/glm.hpp>

#include "platform/render/FrameView.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteSheet.h"

// Turns the game's shapes into shaded triangles. Every shape is convex or drawn part by part back
// to front, so back-face culling is all the hidden-surface work a shape needs; the order between
// shapes is the render system's painter's sort.
class MeshPainter {
public:
    MeshPainter(GeometryBatch& batch, const SpriteSheet& sprites)
        : batch(batch), sprites(sprites) {}

    void Draw(MeshShape shape, const Material& material, const glm::mat4& model,
              const FrameView& view);

    // The light of the scene: from above and to the right, so a cube turned 45° shows a lit top,
    // a right face in its own colour and a darker left face.
    static Color Shade(const Color& base, const glm::vec3& worldNormal, float glassy = 0.f);
    // The colour a material shows before light: board texture or plain colour, then saturation.
    static Color SurfaceColor(const Material& material);

private:
    void DrawBox(const glm::mat4& model, const Color& color, const FrameView& view,
                 float glassy = 0.f);
    void DrawCube(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawSphere(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawQuad(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawGiftBox(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawLock(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawLauncher(const Material& material, const glm::mat4& model, const FrameView& view);
    void DrawPrism(const glm::mat4& model, int sides, const Color& color, const FrameView& view);
    // A flat polygon given in the model's local XY plane, unlit.
    void DrawFlat(const glm::mat4& model, const std::vector<glm::vec2>& local, const Color& color,
                  const FrameView& view);
    void DrawGlassEdges(const glm::vec3 (&world)[8], const glm::vec2 (&screen)[8], float glassy,
                        const FrameView& view);

    GeometryBatch& batch;
    const SpriteSheet& sprites;
};
