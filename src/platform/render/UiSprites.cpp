/*
 * Draws the plain sprites a new SpriteRegistry starts with. AddTo ties each name to a function
 * here, and SpriteRegistry::Paint later calls it with the image's rectangle and options to get
 * convex pieces, back to front. Icons shrink the rectangle to a centred square and place their
 * points at fractions of it, so they scale without distortion, while the panel, button and pill
 * shapes use the rectangle's full width. Nothing is kept between calls: the same box and options
 * give the same pieces.
 */
#include "platform/render/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/SpriteRegistry.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
using Box = UiShapes::Box;
using Options = UiShapes::Options;
using Shapes = std::vector<UiShape>;

// White times a tint is the tint itself, so pieces in ink show the image's own colour.
const Color ink{1.f, 1.f, 1.f, 1.f};

Shapes Rounded(const Box& box, const Options& o) {
    return {{UiShapes::RoundedRect(box, o.cornerRadius), ink}};
}

Shapes Panel(const Box& box, const Options& o) {
    // A faint lighter border around the card.
    const float border = 4.f;
    const Box inner{box.min + border, box.max - border};
    // Channels above 1 make the border lighter than the card after tinting: a tint of 0.5 gives
    // 0.65. The inner radius shrinks by the border width, 28 to 24, so both corners curve around
    // the same centre and the border stays even.
    return {{UiShapes::RoundedRect(box, o.cornerRadius), {1.3f, 1.3f, 1.35f, 1.f}},
            {UiShapes::RoundedRect(inner, std::max(0.f, o.cornerRadius - border)), ink}};
}

Shapes ButtonShape(const Box& box, const Options& o) {
    // The darker lower edge makes it pressable; pressed, the face sinks onto it.
    const float edge = std::min(o.edge, box.size().y * 0.3f);
    // Capped at 30% of the height, the edge cannot swallow a low button: 12 becomes 9 on a box 30
    // high. The face is as tall pressed as not: in a box 100 high with edge 12 it spans 12 to 100,
    // or 0 to 88 when pressed.
    const Box face = o.pressed ? Box{box.min, {box.max.x, box.max.y - edge}}
                               : Box{{box.min.x, box.min.y + edge}, box.max};
    Shapes out;
    // The full box goes first so that the face covers all but its bottom strip. Pressed, the face
    // reaches the bottom itself, and drawing this piece would show a dark strip above it.
    if (!o.pressed) out.push_back({UiShapes::RoundedRect(box, o.cornerRadius), Darker(ink, 0.68f)});
    out.push_back({UiShapes::RoundedRect(face, o.cornerRadius), ink});
    // A faint highlight from 8% to 20% below the face's top; it is measured from the face, so it
    // sinks along with it, and the side inset keeps it clear of the rounded corners.
    const Box shine{{face.min.x + o.cornerRadius * 0.6f, face.max.y - face.size().y * 0.2f},
                    {face.max.x - o.cornerRadius * 0.6f, face.max.y - face.size().y * 0.08f}};
    out.push_back({UiShapes::RoundedRect(shine, shine.size().y * 0.5f), {1, 1, 1, 0.18f}});
    return out;
}

Shapes Pill(const Box& box, const Options&) {
    // Half the shorter side turns the short ends into half circles: a 200 by 60 box gets radius
    // 30.
    return {{UiShapes::RoundedRect(box, std::min(box.size().x, box.size().y) * 0.5f), ink}};
}

Shapes CircleShape(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    return {{UiShapes::Circle(s.centre(), s.size().x * 0.5f), ink}};
}

// An arrow pointing up, turned by quarter turns.
Shapes Arrow(const Box& box, int quarterTurns) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float h = s.size().x * 0.5f;
    // Takes points in half-square units around the centre. Each step maps (x, y) to (-y, x), a
    // counter-clockwise quarter turn with y up, so the tip goes up, left, down, right for 0 to 3
    // turns.
    const auto turn = [&](glm::vec2 p) {
        glm::vec2 d = p;
        for (int i = 0; i < quarterTurns; ++i) d = {-d.y, d.x};
        return c + d * h;
    };
    // An arrow is not convex, hence a head and a shaft; they overlap between 0.05 and 0.1 so no
    // seam shows.
    return {
        {{turn({0, 0.9f}), turn({-0.8f, 0.05f}), turn({0.8f, 0.05f})}, ink},
        {{turn({-0.32f, 0.1f}), turn({0.32f, 0.1f}), turn({0.32f, -0.9f}), turn({-0.32f, -0.9f})},
         ink}};
}

Shapes Play(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    return {{UiShapes::Triangle(UiShapes::At(s, 0.22f, 0.1f), UiShapes::At(s, 0.9f, 0.5f),
                                UiShapes::At(s, 0.22f, 0.9f)),
             ink}};
}

Shapes Speaker(const Box& box, bool on) {
    const Box s = UiShapes::Square(box);
    Shapes out{{UiShapes::Rect(UiShapes::At(s, 0.08f, 0.36f), UiShapes::At(s, 0.28f, 0.64f)), ink},
               {{UiShapes::At(s, 0.26f, 0.36f), UiShapes::At(s, 0.52f, 0.14f),
                 UiShapes::At(s, 0.52f, 0.86f), UiShapes::At(s, 0.26f, 0.64f)},
                ink}};
    if (on) {
        // Angles on both sides of zero open the waves to the right, away from the cone.
        UiShapes::Arc(out, UiShapes::At(s, 0.5f, 0.5f), s.size().x * 0.16f, s.size().x * 0.07f,
                      -0.9f, 0.9f, ink);
        UiShapes::Arc(out, UiShapes::At(s, 0.5f, 0.5f), s.size().x * 0.32f, s.size().x * 0.07f,
                      -0.95f, 0.95f, ink);
        return out;
    }
    // Muted, two bars cross at (0.77, 0.5), in the place of the waves.
    out.push_back({UiShapes::Bar(UiShapes::At(s, 0.62f, 0.32f), UiShapes::At(s, 0.92f, 0.68f),
                                 s.size().x * 0.08f),
                   ink});
    out.push_back({UiShapes::Bar(UiShapes::At(s, 0.62f, 0.68f), UiShapes::At(s, 0.92f, 0.32f),
                                 s.size().x * 0.08f),
                   ink});
    return out;
}

Shapes Vibration(const Box& box, bool on) {
    const Box s = UiShapes::Square(box);
    const float t = s.size().x * 0.06f;
    // The screen follows the body so that it lies on top, in a fixed dark colour that the tint
    // still multiplies.
    Shapes out{{UiShapes::RoundedRect({UiShapes::At(s, 0.3f, 0.08f), UiShapes::At(s, 0.7f, 0.92f)},
                                      s.size().x * 0.07f),
                ink},
               {UiShapes::RoundedRect({UiShapes::At(s, 0.36f, 0.2f), UiShapes::At(s, 0.64f, 0.8f)},
                                      s.size().x * 0.02f),
                {0.2f, 0.22f, 0.38f, 1.f}}};
    // Four bars a side form a zigzag climbing from 0.3 to 0.7. On the left x0 is 0.2 and x1 is
    // 0.08; on the right they are 0.8 and 0.92, a mirror image.
    for (float side : {-1.f, 1.f}) {
        const float x0 = 0.5f + side * 0.3f, x1 = 0.5f + side * 0.42f;
        out.push_back(
            {UiShapes::Bar(UiShapes::At(s, x0, 0.3f), UiShapes::At(s, x1, 0.4f), t), ink});
        out.push_back(
            {UiShapes::Bar(UiShapes::At(s, x1, 0.4f), UiShapes::At(s, x0, 0.5f), t), ink});
        out.push_back(
            {UiShapes::Bar(UiShapes::At(s, x0, 0.5f), UiShapes::At(s, x1, 0.6f), t), ink});
        out.push_back(
            {UiShapes::Bar(UiShapes::At(s, x1, 0.6f), UiShapes::At(s, x0, 0.7f), t), ink});
    }
    // The zigzags stay when off; the red slash comes last to cross over everything.
    if (!on)
        out.push_back({UiShapes::Bar(UiShapes::At(s, 0.1f, 0.1f), UiShapes::At(s, 0.9f, 0.9f),
                                     s.size().x * 0.09f),
                       {1.f, 0.35f, 0.35f, 1.f}});
    return out;
}

Shapes PauseIcon(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    return {{UiShapes::Rect(UiShapes::At(s, 0.22f, 0.12f), UiShapes::At(s, 0.42f, 0.88f)), ink},
            {UiShapes::Rect(UiShapes::At(s, 0.58f, 0.12f), UiShapes::At(s, 0.78f, 0.88f)), ink}};
}

Shapes Close(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const float t = s.size().x * 0.16f;
    return {{UiShapes::Bar(UiShapes::At(s, 0.15f, 0.15f), UiShapes::At(s, 0.85f, 0.85f), t), ink},
            {UiShapes::Bar(UiShapes::At(s, 0.15f, 0.85f), UiShapes::At(s, 0.85f, 0.15f), t), ink}};
}

Shapes Check(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const float t = s.size().x * 0.16f;
    // The long stroke starts at 0.36, left of the short one's end at 0.4, so the strokes overlap
    // at the corner.
    return {{UiShapes::Bar(UiShapes::At(s, 0.12f, 0.5f), UiShapes::At(s, 0.4f, 0.2f), t), ink},
            {UiShapes::Bar(UiShapes::At(s, 0.36f, 0.2f), UiShapes::At(s, 0.9f, 0.8f), t), ink}};
}

Shapes Gear(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    Shapes out;
    for (int i = 0; i < 8; ++i) {
        const float a = 2.f * pi * i / 8.f;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // Teeth sit every 45 degrees and start at half the radius, well inside the disc of 0.68
        // drawn next, so only their outer ends show.
        out.push_back({UiShapes::Bar(c + d * (r * 0.5f), c + d * (r * 0.95f), r * 0.3f), ink});
    }
    out.push_back({UiShapes::Circle(c, r * 0.68f), ink});
    // Convex pieces cannot have a hole, so the hub is a dark disc painted last.
    out.push_back({UiShapes::Circle(c, r * 0.28f), {0.16f, 0.18f, 0.32f, 1.f}});
    return out;
}

}  // namespace

void UiSprites::AddTo(SpriteRegistry& sprites) {
    sprites.Add(rounded, Rounded);
    sprites.Add(roundedPanel, Panel);
    sprites.Add(button, ButtonShape);
    sprites.Add(pill, Pill);
    sprites.Add(circle, CircleShape);
    // A painter receives only box and options, so lambdas fix the extra argument: the quarter
    // turns here, the on or off state below.
    sprites.Add(arrowUp, [](const Box& b, const Options&) { return Arrow(b, 0); });
    sprites.Add(arrowLeft, [](const Box& b, const Options&) { return Arrow(b, 1); });
    sprites.Add(arrowDown, [](const Box& b, const Options&) { return Arrow(b, 2); });
    sprites.Add(arrowRight, [](const Box& b, const Options&) { return Arrow(b, 3); });
    sprites.Add(play, Play);
    sprites.Add(soundOn, [](const Box& b, const Options&) { return Speaker(b, true); });
    sprites.Add(soundOff, [](const Box& b, const Options&) { return Speaker(b, false); });
    sprites.Add(vibrationOn, [](const Box& b, const Options&) { return Vibration(b, true); });
    sprites.Add(vibrationOff, [](const Box& b, const Options&) { return Vibration(b, false); });
    sprites.Add(pause, PauseIcon);
    sprites.Add(close, Close);
    sprites.Add(check, Check);
    sprites.Add(settings, Gear);
}
