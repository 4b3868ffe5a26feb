#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/SpriteSheet.h"

// Draws the effects: trails and lines as ribbons that face the camera (trails soft-edged),
// particles as sprites.
class EffectPainter {
public:
    EffectPainter(GeometryBatch& batch, const SpriteSheet& sprites)
        : batch(batch), sprites(sprites) {}

    // head: where the trail's object is now, the ribbon's newest end.
    void Draw(const TrailRenderer& trail, const glm::vec3& head, float now, const FrameView& view);
    void Draw(const LineRenderer& line, const FrameView& view);
    void Draw(const ParticleEffect& effect, double now, const FrameView& view);
    // The pixels the effect will touch (its sprites' boxes, a pixel over), known before drawing
    // it: none when it is not playing. Lets a frame keep what lies around a cube's idle
    // effect.
    bool BoxBeforeDrawing(const ParticleEffect& effect, double now, const FrameView& view,
                          glm::vec4& box) const;
    // The same for a trail's streak, so that a moving ball's trail costs no drawing to find.
    bool BoxBeforeDrawing(const TrailRenderer& trail, const glm::vec3& head, float now,
                          const FrameView& view, glm::vec4& box) const;

private:
    struct RibbonPoint {
        glm::vec3 position;
        float width;  // world units
        Color color;
    };
    static std::vector<RibbonPoint> StreakOf(const TrailRenderer& trail, const glm::vec3& head,
                                             float now);
    // The points on screen and their half widths in pixels; false when the ribbon is not drawn
    // (fewer than two points, or one behind the camera).
    static bool Project(const std::vector<RibbonPoint>& points, const FrameView& view,
                        std::vector<glm::vec2>& screen, std::vector<float>& halfWidth);
    void DrawRibbon(const std::vector<RibbonPoint>& points, const FrameView& view);
    void DrawSoftRibbon(const std::vector<RibbonPoint>& points, const FrameView& view);
    void DrawStreakDirectly(const std::vector<glm::vec2>& screen,
                            const std::vector<float>& halfWidth,
                            const std::vector<RibbonPoint>& points, SDL_Surface* output);
    void AddSprite(SpriteSheet::Sprite sprite, glm::vec2 centre, float across, const Color& color);

    GeometryBatch& batch;
    const SpriteSheet& sprites;
};
