/*
 * Draws a UI element into the shared batch: its image first, as convex polygons, then its text, as
 * glyph quads. Shapes come from the sprite registry, are tinted, greyed and cut to the fill amount
 * in local units, and only then become screen points through the element's ToScreen. Text is laid
 * out in pixels by the glyph cache and scaled back to local units, so it takes the same route to
 * the screen. A separate static path writes the values that drawing reads as bytes, so the two
 * must change together: a property newly used in drawing belongs in the bytes too.
 */
#include "platform/render/sdl/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/UiShapes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// A disabled button shows its colours greyed, the way a player expects "not now" to look.
constexpr float disabledSaturation = 0.15f;

// Mixes towards the colour's own luminance, then darkens to 80%; alpha is kept. Pure red has l =
// 0.3 and becomes (0.324, 0.204, 0.204).
Color Greyed(const Color& c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {glm::mix(glm::vec3(l), glm::vec3(c), disabledSaturation) * 0.8f, c.a};
}

// A blank line in the middle is kept and so takes up its height. One trailing line break adds no
// line, and empty text gives one empty line, so the result always has an element.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Share of a line's spare width that goes to its left; the centred alignments fall to the default.
float Across(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0.f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 1.f;
        default:
            return 0.5f;
    }
}

// Share of the spare height that goes above the text block, counted from the top.
float Down(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 0.f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return 1.f;
        default:
            return 0.5f;
    }
}

}  // namespace

void UiPainter::Draw(const UiElement& element) {
    const auto* image = element.object->GetComponent<Image>();
    if (image && image->enabled()) DrawImage(*image, element);
    const auto* text = element.object->GetComponent<Text>();
    if (!text || !text->enabled()) return;
    // A button's own label rides on its face: centred on the raised face, sinking with it.
    UiElement label = element;
    const auto* button = element.object->GetComponent<Button>();
    if (button) {
        // The canvas scale turns pressDepth into pixels, the measure of sinkPixels. With
        // pressDepth 8 and scale 2, depth is 16: a label on a raised face moves by -8 at rest and
        // +8 when pressed, while one without that face moves only when pressed, by the full 16.
        const float depth = button->pressDepth * element.canvas->scaleFactor();
        const bool raisedFace = image && image->enabled() && image->sprite == "Button";
        if (raisedFace)
            label.sinkPixels += (button->isPressed() ? 0.5f : -0.5f) * depth;
        else if (button->isPressed())
            label.sinkPixels += depth;
    }
    DrawText(*text, label);
}

namespace {

// Copies the value's raw memory, so it suits plain values only: a string would give its pointer,
// which is why strings are added by their characters.
template <typename T>
void Append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void UiPainter::AppendLook(const UiElement& element, std::string& bytes) {
    Append(bytes, element.toWorld);
    Append(bytes, element.rectMin);
    Append(bytes, element.rectMax);
    Append(bytes, element.screenHeight);
    Append(bytes, element.sinkPixels);
    Append(bytes, element.canvas ? element.canvas->scaleFactor() : 0.f);
    const auto* image = element.object->GetComponent<Image>();
    const bool drawsImage = image && image->enabled();
    // The flag goes in even when nothing follows, so an element with no visible image cannot be
    // mistaken for one whose fields happen to match.
    Append(bytes, drawsImage);
    if (drawsImage) {
        Append(bytes, image->color);
        Append(bytes, image->fillAmount);
        Append(bytes, image->fillMethod);
        Append(bytes, image->fillFromEnd);
        Append(bytes, image->cornerRadius);
        // The length marks where the name ends, since more fields follow it.
        Append(bytes, image->sprite.size());
        bytes += image->sprite;
    }
    // Written apart from the image, because a button also shifts the label of an element that has
    // no image.
    const auto* button = element.object->GetComponent<Button>();
    Append(bytes, button != nullptr);
    if (button) {
        Append(bytes, button->pressDepth);
        Append(bytes, button->isPressed());
        Append(bytes, button->interactable);
    }
    const auto* text = element.object->GetComponent<Text>();
    const bool drawsText = text && text->enabled();
    Append(bytes, drawsText);
    if (drawsText) {
        Append(bytes, text->color);
        Append(bytes, text->fontSize);
        Append(bytes, text->bold);
        Append(bytes, text->alignment);
        Append(bytes, text->shrinkToFit);
        bytes += text->text;
    }
}

void UiPainter::FillPolygon(std::vector<glm::vec2> local, const Color& color, const Image& image,
                            const UiElement& element) {
    const glm::vec2 min = element.rectMin, max = element.rectMax;
    const float fill = std::clamp(image.fillAmount, 0.f, 1.f);
    std::vector<std::vector<glm::vec2>> pieces;
    if (fill >= 1.f) {
        pieces.push_back(std::move(local));
    } else if (image.fillMethod == FillMethod::Horizontal) {
        // The edge is measured on the element's rectangle, not on this polygon, so all shapes of
        // one sprite are cut along the same line. For x from 0 to 200 and fill 0.25 the edge is 50
        // and x <= 50 stays; from the end it is 150, and the negated normal and offset keep x >=
        // 150.
        const float edge =
            image.fillFromEnd ? max.x - fill * (max.x - min.x) : min.x + fill * (max.x - min.x);
        pieces.push_back(image.fillFromEnd ? UiShapes::Clip(local, {-1, 0}, -edge)
                                           : UiShapes::Clip(local, {1, 0}, edge));
    } else if (image.fillMethod == FillMethod::Vertical) {
        const float edge =
            image.fillFromEnd ? max.y - fill * (max.y - min.y) : min.y + fill * (max.y - min.y);
        pieces.push_back(image.fillFromEnd ? UiShapes::Clip(local, {0, -1}, -edge)
                                           : UiShapes::Clip(local, {0, 1}, edge));
    } else {
        // Radial from the top, clockwise: wedges of at most a quarter turn stay convex.
        const glm::vec2 centre = (min + max) * 0.5f;
        // Local y points up, so a negative sweep runs clockwise. A fill of 0.6 sweeps 216 degrees,
        // which makes three wedges of 72.
        const float sweep = 2.f * pi * fill * (image.fillFromEnd ? 1.f : -1.f);
        const int parts = static_cast<int>(std::ceil(std::abs(sweep) / (pi * 0.5f)));
        for (int i = 0; i < parts; ++i) {
            float a0 = pi * 0.5f + sweep * i / parts, a1 = pi * 0.5f + sweep * (i + 1) / parts;
            // The clips below expect a0 to be the smaller angle, and a clockwise sweep yields them
            // the other way round.
            if (a1 < a0) std::swap(a0, a1);
            std::vector<glm::vec2> shifted;
            for (glm::vec2 p : local) shifted.push_back(p - centre);
            // With the centre moved to the origin both cuts pass through it at offset 0: this one
            // keeps angles from a0 onwards, the next one those up to a1.
            auto piece = UiShapes::Clip(shifted, {std::sin(a0), -std::cos(a0)}, 0.f);
            piece = UiShapes::Clip(piece, {-std::sin(a1), std::cos(a1)}, 0.f);
            for (glm::vec2& p : piece) p += centre;
            pieces.push_back(std::move(piece));
        }
    }
    for (const auto& piece : pieces) {
        // A cut can leave nothing of a shape, or too few corners to enclose an area.
        if (piece.size() < 3) continue;
        std::vector<glm::vec2> screen;
        screen.reserve(piece.size());
        for (glm::vec2 p : piece) screen.push_back(element.ToScreen(p));
        batch.AddConvexPolygon(screen, color);
    }
}

void UiPainter::DrawImage(const Image& image, const UiElement& element) {
    if (image.color.a <= 0.f || image.fillAmount <= 0.f) return;
    const auto* button = element.object->GetComponent<Button>();
    UiShapes::Options options;
    options.cornerRadius = image.cornerRadius;
    if (button) {
        // Left unscaled, unlike in Draw, because the shapes are built in the rectangle's local
        // units.
        options.edge = button->pressDepth;
        options.pressed = button->isPressed();
    }
    const bool greyed = button && !button->interactable;
    batch.Use(nullptr);
    for (UiShape& shape :
         sprites.Paint(image.sprite, {element.rectMin, element.rectMax}, options)) {
        Color color = shape.color * image.color;
        // Greying comes after the tint, so it acts on the colour that would really be seen.
        if (greyed) color = Greyed(color);
        FillPolygon(std::move(shape.corners), color, image, element);
    }
}

void UiPainter::DrawText(const Text& text, const UiElement& element) {
    if (text.text.empty() || text.color.a <= 0.f) return;
    // Pixels per reference unit here, with every scale above the element.
    const float perUnit = glm::length(glm::vec3(element.toWorld[1]));
    if (perUnit <= 0.f) return;
    const glm::vec2 rectSize = element.rectMax - element.rectMin;
    const std::vector<std::string> lines = Lines(text.text);
    float pixels = text.fontSize * perUnit;
    if (text.shrinkToFit && rectSize.x > 0.f) {
        float widest = 0.f;
        for (const std::string& line : lines)
            widest = std::max(widest, glyphs.Measure(line, pixels, text.bold));
        // Only width is fitted, never height. With 80 pixels asked for, a widest line of 250 and
        // room for 200, the size drops to 64.
        const float room = rectSize.x * perUnit;
        if (widest > room && widest > 0.f) pixels *= room / widest;
    }
    const std::vector<GlyphCache::Line> laidOut = glyphs.LayOutLines(lines, pixels, text.bold);
    if (laidOut.empty() || laidOut.front().height <= 0.f) return;
    // Glyphs are drawn at the nearest cached size: their pixels map to local units by this.
    const float unit = pixels / laidOut.front().fontSize / perUnit;
    const float lineHeight = laidOut.front().height * unit;
    const float blockHeight = lineHeight * static_cast<float>(laidOut.size());
    // A block taller than the rectangle makes the difference negative, so centred text spills over
    // equally above and below.
    const float top = element.rectMax.y - (rectSize.y - blockHeight) * Down(text.alignment);
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        const GlyphCache::Line& line = laidOut[i];
        const float left =
            element.rectMin.x + (rectSize.x - line.width * unit) * Across(text.alignment);
        const float lineTop = top - lineHeight * static_cast<float>(i);
        batch.Use(line.atlas);
        for (const GlyphCache::PlacedGlyph& g : line.glyphs) {
            // Glyph positions run down from the line's top while local y runs up, hence the
            // subtraction.
            const glm::vec2 p0{left + g.position.x * unit, lineTop - g.position.y * unit};
            const glm::vec2 p1{p0.x + g.size.x * unit, p0.y - g.size.y * unit};
            const glm::vec2 corners[4] = {element.ToScreen(p0), element.ToScreen({p1.x, p0.y}),
                                          element.ToScreen(p1), element.ToScreen({p0.x, p1.y})};
            const glm::vec2 a0 = g.atlasPosition / line.atlasSize;
            const glm::vec2 a1 = (g.atlasPosition + g.size) / line.atlasSize;
            const glm::vec2 uvs[4] = {a0, {a1.x, a0.y}, a1, {a0.x, a1.y}};
            batch.AddQuad(corners, text.color, uvs);
        }
    }
}
