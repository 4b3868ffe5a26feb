#include "platform/render/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace {

constexpr float pi = std::numbers::pi_v<float>;
using Box = UiShapes::Box;
using Options = UiShapes::Options;
using Shapes = std::vector<UiShape>;

const Color coinGold = ColorFromHex(0xFFC83D);
const Color coinRim = ColorFromHex(0xC98A12);
const Color ink{1.f, 1.f, 1.f, 1.f};

Color Darker(const Color& c, float k) { return {glm::vec3(c) * k, c.a}; }
Color Lighter(const Color& c, float k) { return {glm::mix(glm::vec3(c), glm::vec3(1.f), k), c.a}; }

// The largest square centred in the box: icons keep their proportions in any rectangle.
Box Square(const Box& box) {
    const float side = std::min(box.size().x, box.size().y);
    const glm::vec2 half{side * 0.5f};
    return {box.centre() - half, box.centre() + half};
}

glm::vec2 At(const Box& b, float u, float v) { return b.min + b.size() * glm::vec2(u, v); }

std::vector<glm::vec2> Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return {a, b, c}; }

std::vector<glm::vec2> Rect(glm::vec2 min, glm::vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

Shapes Plain(const Box& box, const Options&) { return {{Rect(box.min, box.max), ink}}; }

Shapes Rounded(const Box& box, const Options& o) {
    return {{UiShapes::RoundedRect(box, o.cornerRadius), ink}};
}

Shapes Panel(const Box& box, const Options& o) {
    // A faint lighter border around the card.
    const float border = 4.f;
    const Box inner{box.min + border, box.max - border};
    return {{UiShapes::RoundedRect(box, o.cornerRadius), {1.3f, 1.3f, 1.35f, 1.f}},
            {UiShapes::RoundedRect(inner, std::max(0.f, o.cornerRadius - border)), ink}};
}

Shapes ButtonShape(const Box& box, const Options& o) {
    // The darker lower edge makes it pressable; pressed, the face sinks onto it.
    const float edge = std::min(o.edge, box.size().y * 0.3f);
    const Box face = o.pressed ? Box{box.min, {box.max.x, box.max.y - edge}}
                               : Box{{box.min.x, box.min.y + edge}, box.max};
    Shapes out;
    if (!o.pressed) out.push_back({UiShapes::RoundedRect(box, o.cornerRadius), Darker(ink, 0.68f)});
    out.push_back({UiShapes::RoundedRect(face, o.cornerRadius), ink});
    const Box shine{{face.min.x + o.cornerRadius * 0.6f, face.max.y - face.size().y * 0.2f},
                    {face.max.x - o.cornerRadius * 0.6f, face.max.y - face.size().y * 0.08f}};
    out.push_back({UiShapes::RoundedRect(shine, shine.size().y * 0.5f), {1, 1, 1, 0.18f}});
    return out;
}

Shapes Pill(const Box& box, const Options&) {
    return {{UiShapes::RoundedRect(box, std::min(box.size().x, box.size().y) * 0.5f), ink}};
}

Shapes CircleShape(const Box& box, const Options&) {
    const Box s = Square(box);
    return {{UiShapes::Circle(s.centre(), s.size().x * 0.5f), ink}};
}

Shapes Coin(const Box& box, const Options&) {
    const Box s = Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    return {{UiShapes::Circle(c, r), coinRim},
            {UiShapes::Circle(c + glm::vec2(0, r * 0.05f), r * 0.86f), coinGold},
            {UiShapes::Circle(c + glm::vec2(0, r * 0.03f), r * 0.58f), Darker(coinGold, 0.86f)},
            {UiShapes::Circle(c + glm::vec2(0, r * 0.06f), r * 0.5f), Lighter(coinGold, 0.25f)}};
}

Shapes Gift(const Box& box, const Options&) {
    const Box s = Square(box);
    const Color wrap = ColorFromHex(0xFF4D6D);
    const Color ribbon = coinGold;
    Shapes out{{Rect(At(s, 0.12f, 0.0f), At(s, 0.88f, 0.58f)), wrap},
               {Rect(At(s, 0.05f, 0.55f), At(s, 0.95f, 0.75f)), Lighter(wrap, 0.15f)},
               {Rect(At(s, 0.43f, 0.0f), At(s, 0.57f, 0.75f)), ribbon}};
    out.push_back({Triangle(At(s, 0.5f, 0.76f), At(s, 0.18f, 0.98f), At(s, 0.22f, 0.76f)), ribbon});
    out.push_back({Triangle(At(s, 0.5f, 0.76f), At(s, 0.78f, 0.76f), At(s, 0.82f, 0.98f)), ribbon});
    return out;
}

Shapes Lock(const Box& box, const Options&) {
    const Box s = Square(box);
    const Color body = coinGold;
    const Color metal{0.82f, 0.84f, 0.88f, 1.f};
    Shapes out;
    UiShapes::Arc(out, At(s, 0.5f, 0.58f), s.size().x * 0.22f, s.size().x * 0.1f, 0.f, pi, metal);
    out.push_back({Rect(At(s, 0.23f, 0.45f), At(s, 0.33f, 0.6f)), metal});
    out.push_back({Rect(At(s, 0.67f, 0.45f), At(s, 0.77f, 0.6f)), metal});
    out.push_back(
        {UiShapes::RoundedRect({At(s, 0.12f, 0.02f), At(s, 0.88f, 0.52f)}, s.size().x * 0.08f),
         body});
    out.push_back(
        {UiShapes::Circle(At(s, 0.5f, 0.3f), s.size().x * 0.07f, 16), Darker(body, 0.45f)});
    out.push_back({Triangle(At(s, 0.5f, 0.3f), At(s, 0.44f, 0.12f), At(s, 0.56f, 0.12f)),
                   Darker(body, 0.45f)});
    return out;
}

// An arrow pointing up, turned by quarter turns.
Shapes Arrow(const Box& box, int quarterTurns) {
    const Box s = Square(box);
    const glm::vec2 c = s.centre();
    const float h = s.size().x * 0.5f;
    const auto turn = [&](glm::vec2 p) {
        glm::vec2 d = p;
        for (int i = 0; i < quarterTurns; ++i) d = {-d.y, d.x};
        return c + d * h;
    };
    return {
        {{turn({0, 0.9f}), turn({-0.8f, 0.05f}), turn({0.8f, 0.05f})}, ink},
        {{turn({-0.32f, 0.1f}), turn({0.32f, 0.1f}), turn({0.32f, -0.9f}), turn({-0.32f, -0.9f})},
         ink}};
}

Shapes Play(const Box& box, const Options&) {
    const Box s = Square(box);
    return {{Triangle(At(s, 0.22f, 0.1f), At(s, 0.9f, 0.5f), At(s, 0.22f, 0.9f)), ink}};
}

Shapes AdIcon(const Box& box, const Options&) {
    const Box s = Square(box);
    return {
        {UiShapes::RoundedRect({At(s, 0.f, 0.15f), At(s, 1.f, 0.85f)}, s.size().x * 0.16f), ink},
        {Triangle(At(s, 0.38f, 0.3f), At(s, 0.7f, 0.5f), At(s, 0.38f, 0.7f)),
         {0.25f, 0.18f, 0.45f, 1.f}}};
}

Shapes Speaker(const Box& box, bool on) {
    const Box s = Square(box);
    Shapes out{
        {Rect(At(s, 0.08f, 0.36f), At(s, 0.28f, 0.64f)), ink},
        {{At(s, 0.26f, 0.36f), At(s, 0.52f, 0.14f), At(s, 0.52f, 0.86f), At(s, 0.26f, 0.64f)},
         ink}};
    if (on) {
        UiShapes::Arc(out, At(s, 0.5f, 0.5f), s.size().x * 0.16f, s.size().x * 0.07f, -0.9f, 0.9f,
                      ink);
        UiShapes::Arc(out, At(s, 0.5f, 0.5f), s.size().x * 0.32f, s.size().x * 0.07f, -0.95f, 0.95f,
                      ink);
        return out;
    }
    out.push_back(
        {UiShapes::Bar(At(s, 0.62f, 0.32f), At(s, 0.92f, 0.68f), s.size().x * 0.08f), ink});
    out.push_back(
        {UiShapes::Bar(At(s, 0.62f, 0.68f), At(s, 0.92f, 0.32f), s.size().x * 0.08f), ink});
    return out;
}

Shapes Vibration(const Box& box, bool on) {
    const Box s = Square(box);
    const float t = s.size().x * 0.06f;
    Shapes out{
        {UiShapes::RoundedRect({At(s, 0.3f, 0.08f), At(s, 0.7f, 0.92f)}, s.size().x * 0.07f), ink},
        {UiShapes::RoundedRect({At(s, 0.36f, 0.2f), At(s, 0.64f, 0.8f)}, s.size().x * 0.02f),
         {0.2f, 0.22f, 0.38f, 1.f}}};
    for (float side : {-1.f, 1.f}) {
        const float x0 = 0.5f + side * 0.3f, x1 = 0.5f + side * 0.42f;
        out.push_back({UiShapes::Bar(At(s, x0, 0.3f), At(s, x1, 0.4f), t), ink});
        out.push_back({UiShapes::Bar(At(s, x1, 0.4f), At(s, x0, 0.5f), t), ink});
        out.push_back({UiShapes::Bar(At(s, x0, 0.5f), At(s, x1, 0.6f), t), ink});
        out.push_back({UiShapes::Bar(At(s, x1, 0.6f), At(s, x0, 0.7f), t), ink});
    }
    if (!on)
        out.push_back({UiShapes::Bar(At(s, 0.1f, 0.1f), At(s, 0.9f, 0.9f), s.size().x * 0.09f),
                       {1.f, 0.35f, 0.35f, 1.f}});
    return out;
}

Shapes PauseIcon(const Box& box, const Options&) {
    const Box s = Square(box);
    return {{Rect(At(s, 0.22f, 0.12f), At(s, 0.42f, 0.88f)), ink},
            {Rect(At(s, 0.58f, 0.12f), At(s, 0.78f, 0.88f)), ink}};
}

Shapes Close(const Box& box, const Options&) {
    const Box s = Square(box);
    const float t = s.size().x * 0.16f;
    return {{UiShapes::Bar(At(s, 0.15f, 0.15f), At(s, 0.85f, 0.85f), t), ink},
            {UiShapes::Bar(At(s, 0.15f, 0.85f), At(s, 0.85f, 0.15f), t), ink}};
}

Shapes Check(const Box& box, const Options&) {
    const Box s = Square(box);
    const float t = s.size().x * 0.16f;
    return {{UiShapes::Bar(At(s, 0.12f, 0.5f), At(s, 0.4f, 0.2f), t), ink},
            {UiShapes::Bar(At(s, 0.36f, 0.2f), At(s, 0.9f, 0.8f), t), ink}};
}

Shapes Gear(const Box& box, const Options&) {
    const Box s = Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    Shapes out;
    for (int i = 0; i < 8; ++i) {
        const float a = 2.f * pi * i / 8.f;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        out.push_back({UiShapes::Bar(c + d * (r * 0.5f), c + d * (r * 0.95f), r * 0.3f), ink});
    }
    out.push_back({UiShapes::Circle(c, r * 0.68f), ink});
    out.push_back({UiShapes::Circle(c, r * 0.28f), {0.16f, 0.18f, 0.32f, 1.f}});
    return out;
}

Shapes Balls(const Box& box, const Options&) {
    const Box s = Square(box);
    const float r = s.size().x * 0.2f;
    return {{UiShapes::Circle(At(s, 0.3f, 0.3f), r), ink},
            {UiShapes::Circle(At(s, 0.7f, 0.3f), r), ink},
            {UiShapes::Circle(At(s, 0.5f, 0.68f), r), ink}};
}

Shapes Bolt(const Box& box, const Options&) {
    const Box s = Square(box);
    return {{{At(s, 0.58f, 1.f), At(s, 0.2f, 0.42f), At(s, 0.5f, 0.42f)}, ink},
            {{At(s, 0.5f, 0.58f), At(s, 0.8f, 0.58f), At(s, 0.42f, 0.f)}, ink},
            {{At(s, 0.38f, 0.42f), At(s, 0.56f, 0.42f), At(s, 0.62f, 0.58f), At(s, 0.44f, 0.58f)},
             ink}};
}

Shapes CoinStack(const Box& box, const Options& o) {
    const Box s = Square(box);
    Shapes out;
    for (int i = 0; i < 3; ++i) {
        const Box coin{At(s, 0.15f, 0.05f + i * 0.2f), At(s, 0.85f, 0.35f + i * 0.2f)};
        out.push_back({UiShapes::RoundedRect(coin, coin.size().y * 0.5f), coinRim});
        const Box top{coin.min + glm::vec2(0, coin.size().y * 0.2f), coin.max};
        out.push_back({UiShapes::RoundedRect(top, top.size().y * 0.5f), coinGold});
    }
    (void)o;
    return out;
}

Shapes Star(const Box& box, const Options&) {
    const Box s = Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    Shapes out;
    for (int i = 0; i < 5; ++i) {
        const float a = pi * 0.5f + 2.f * pi * i / 5.f;
        const float b = a + pi / 5.f, d = a - pi / 5.f;
        out.push_back({{c, c + glm::vec2(std::cos(d), std::sin(d)) * r * 0.42f,
                        c + glm::vec2(std::cos(a), std::sin(a)) * r,
                        c + glm::vec2(std::cos(b), std::sin(b)) * r * 0.42f},
                       ink});
    }
    return out;
}

Shapes Trophy(const Box& box, const Options&) {
    const Box s = Square(box);
    Shapes out{
        {{At(s, 0.2f, 0.95f), At(s, 0.8f, 0.95f), At(s, 0.62f, 0.45f), At(s, 0.38f, 0.45f)}, ink},
        {Rect(At(s, 0.45f, 0.2f), At(s, 0.55f, 0.48f)), ink},
        {Rect(At(s, 0.28f, 0.05f), At(s, 0.72f, 0.2f)), ink}};
    UiShapes::Arc(out, At(s, 0.2f, 0.78f), s.size().x * 0.13f, s.size().x * 0.06f, pi * 0.5f,
                  pi * 1.5f, ink);
    UiShapes::Arc(out, At(s, 0.8f, 0.78f), s.size().x * 0.13f, s.size().x * 0.06f, -pi * 0.5f,
                  pi * 0.5f, ink);
    return out;
}

using Maker = std::function<Shapes(const Box&, const Options&)>;

const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers{
        {"Rounded", Rounded},
        {"RoundedPanel", Panel},
        {"Button", ButtonShape},
        {"Pill", Pill},
        {"Circle", CircleShape},
        {"Coin", Coin},
        {"Gift", Gift},
        {"Lock", Lock},
        {"ArrowUp", [](const Box& b, const Options&) { return Arrow(b, 0); }},
        {"ArrowLeft", [](const Box& b, const Options&) { return Arrow(b, 1); }},
        {"ArrowDown", [](const Box& b, const Options&) { return Arrow(b, 2); }},
        {"ArrowRight", [](const Box& b, const Options&) { return Arrow(b, 3); }},
        {"Play", Play},
        {"Ad", AdIcon},
        {"SoundOn", [](const Box& b, const Options&) { return Speaker(b, true); }},
        {"SoundOff", [](const Box& b, const Options&) { return Speaker(b, false); }},
        {"VibrationOn", [](const Box& b, const Options&) { return Vibration(b, true); }},
        {"VibrationOff", [](const Box& b, const Options&) { return Vibration(b, false); }},
        {"Pause", PauseIcon},
        {"Close", Close},
        {"Check", Check},
        {"Settings", Gear},
        {"Balls", Balls},
        {"Damage", Bolt},
        {"Income", CoinStack},
        {"Star", Star},
        {"Trophy", Trophy},
    };
    return makers;
}

}  // namespace

std::vector<UiShape> UiShapes::Sprite(std::string_view name, const Box& box,
                                      const Options& options) {
    const auto& makers = Makers();
    const auto found = makers.find(name);
    return found == makers.end() ? Plain(box, options) : found->second(box, options);
}

std::vector<glm::vec2> UiShapes::RoundedRect(const Box& box, float radius) {
    const float r = std::clamp(radius, 0.f, std::min(box.size().x, box.size().y) * 0.5f);
    if (r <= 0.5f) return Rect(box.min, box.max);
    constexpr int steps = 6;
    const glm::vec2 centres[4] = {{box.max.x - r, box.min.y + r},
                                  {box.max.x - r, box.max.y - r},
                                  {box.min.x + r, box.max.y - r},
                                  {box.min.x + r, box.min.y + r}};
    std::vector<glm::vec2> out;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -pi * 0.5f + corner * pi * 0.5f;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + pi * 0.5f * i / steps;
            out.push_back(centres[corner] + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    return out;
}

std::vector<glm::vec2> UiShapes::Circle(glm::vec2 centre, float radius, int segments) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * pi * i / segments;
        out.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
    return out;
}

void UiShapes::Arc(std::vector<UiShape>& out, glm::vec2 centre, float radius, float thickness,
                   float from, float to, const Color& color, int segments) {
    const float inner = radius - thickness * 0.5f, outer = radius + thickness * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = from + (to - from) * i / segments;
        const float a1 = from + (to - from) * (i + 1) / segments;
        const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        out.push_back(
            {{centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner},
             color});
    }
}

std::vector<glm::vec2> UiShapes::Bar(glm::vec2 from, glm::vec2 to, float thickness) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (length <= 0.f) return {};
    const glm::vec2 side = glm::vec2(-d.y, d.x) / length * (thickness * 0.5f);
    return {from + side, to + side, to - side, from - side};
}

std::vector<glm::vec2> UiShapes::Clip(const std::vector<glm::vec2>& polygon, glm::vec2 normal,
                                      float limit) {
    std::vector<glm::vec2> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const float da = glm::dot(a, normal) - limit, db = glm::dot(b, normal) - limit;
        if (da <= 0.f) out.push_back(a);
        if ((da < 0.f && db > 0.f) || (da > 0.f && db < 0.f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}
