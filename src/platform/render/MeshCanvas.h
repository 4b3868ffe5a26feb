#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/FrameView.h"
#include "platform/render/Material.h"

// What a registered mesh draws itself with, part by part in its model's frame: lit unit boxes,
// prisms and flat polygons. Each part is convex and drawn only where it faces the eye, so a mesh
// that draws its parts back to front needs no other hidden-surface work.
class MeshCanvas {
public:
    virtual ~MeshCanvas() = default;

    // The unit box (−0.5 to 0.5 on every axis) under model, one lit colour a face.
    virtual void DrawBox(const glm::mat4& model, const Color& color) = 0;
    // A cylinder of radius 0.5 from y = −0.5 to 0.5 under model, as a prism of that many sides.
    virtual void DrawPrism(const glm::mat4& model, int sides, const Color& color) = 0;
    // A flat polygon given in the model's local XY plane, unlit.
    virtual void DrawFlat(const glm::mat4& model, const std::vector<glm::vec2>& local,
                          const Color& color) = 0;
    // The colour a material shows before light: board texture or plain colour, then saturation.
    virtual Color SurfaceColor(const Material& material) const = 0;
    // The frame being drawn: what faces the eye.
    virtual const FrameView& view() const = 0;

    // A part of the model: moved by offset, then scaled, both in the model's own frame.
    static glm::mat4 Part(const glm::mat4& model, glm::vec3 offset, glm::vec3 scale);
    static glm::vec3 WorldNormal(const glm::mat4& model, const glm::vec3& local);
    // The light of the scene: from above and to the right, so a cube turned 45° shows a lit top,
    // a right face in its own colour and a darker left face.
    static Color Shade(const Color& base, const glm::vec3& worldNormal, float glassy = 0.f);
};
