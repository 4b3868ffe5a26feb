/*
 * Draws the board's special meshes from simple solids and flat outlines, each in its own function,
 * which GameMeshes::AddTo hands to the registry under a name. A draw function gets the canvas, the
 * material and the model matrix, and places its parts in a model space about one unit wide. Parts
 * are painted in the order they are written, so a later one lies over an earlier one and
 * reordering them changes the picture. Each colour carries the material's alpha, so a mesh fades
 * as one piece.
 */
#include "scenes/GameMeshes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <vector>

#include "platform/render/MeshRegistry.h"
#include "scenes/GamePalette.h"

namespace {

void DrawGiftBox(MeshCanvas& canvas, const Material& material, const glm::mat4& model) {
    const Color wrap = canvas.SurfaceColor(material);
    // The ribbon is gold whatever the material's colour and takes only its alpha.
    const Color ribbon{glm::vec3(GamePalette::coinGold), wrap.a};
    canvas.DrawBox(MeshCanvas::Part(model, {0, -0.05f, 0}, {1.f, 0.9f, 1.f}), wrap);
    // Ribbons as thin boxes proud of the wrap: each is drawn only where it faces the eye.
    canvas.DrawBox(MeshCanvas::Part(model, {0, -0.05f, 0}, {0.22f, 0.92f, 1.02f}), ribbon);
    canvas.DrawBox(MeshCanvas::Part(model, {0, -0.05f, 0}, {1.02f, 0.92f, 0.22f}), ribbon);
    // The lid spans 0.36 to 0.5 in height and the wrap ends at 0.4, so they overlap and no gap
    // shows. It is painted after the body's ribbons and before its own.
    canvas.DrawBox(MeshCanvas::Part(model, {0, 0.43f, 0}, {1.06f, 0.14f, 1.06f}), wrap);
    canvas.DrawBox(MeshCanvas::Part(model, {0, 0.43f, 0}, {0.24f, 0.16f, 1.08f}), ribbon);
    canvas.DrawBox(MeshCanvas::Part(model, {0, 0.43f, 0}, {1.08f, 0.16f, 0.24f}), ribbon);
    // The two loops lean 0.5 radians in opposite senses and their inner ends meet at the centre:
    // -0.15 + 0.17 * cos(0.5) is about 0. The knot comes last and covers that joint.
    const glm::mat4 bow = glm::translate(model, {0, 0.62f, 0});
    canvas.DrawBox(glm::scale(glm::rotate(glm::translate(bow, {-0.15f, 0, 0}), 0.5f, {0, 0, 1}),
                              {0.34f, 0.2f, 0.1f}),
                   ribbon);
    canvas.DrawBox(glm::scale(glm::rotate(glm::translate(bow, {0.15f, 0, 0}), -0.5f, {0, 0, 1}),
                              {0.34f, 0.2f, 0.1f}),
                   ribbon);
    canvas.DrawBox(glm::scale(bow, {0.14f, 0.14f, 0.14f}), ribbon);
}

void DrawLock(MeshCanvas& canvas, const Material& material, const glm::mat4& model) {
    const Color body = canvas.SurfaceColor(material);
    const Color metal = MeshCanvas::Shade(Color(0.78f, 0.8f, 0.84f, body.a), {0, 1, 0});
    // The shackle first: the body hides its feet.
    constexpr int segments = 9;
    for (int i = 0; i < segments; ++i) {
        // Half steps put each piece in the middle of its share of the arch: 10, 30, up to 170
        // degrees. Turned by the same angle, its 0.11 side lies along the curve, where neighbours
        // are at most about 0.104 apart, so they overlap slightly.
        const float angle = std::numbers::pi_v<float> * (i + 0.5f) / segments;
        const glm::vec3 at{0.28f * std::cos(angle), 0.12f + 0.3f * std::sin(angle), 0.f};
        const glm::mat4 piece = glm::rotate(glm::translate(model, at), angle, {0, 0, 1});
        canvas.DrawBox(glm::scale(piece, {0.12f, 0.11f, 0.12f}), metal);
    }
    for (float side : {-0.28f, 0.28f})
        canvas.DrawBox(MeshCanvas::Part(model, {side, 0.04f, 0}, {0.12f, 0.2f, 0.12f}), metal);
    const glm::mat4 bodyModel = MeshCanvas::Part(model, {0, -0.2f, 0}, {0.9f, 0.66f, 0.34f});
    canvas.DrawBox(bodyModel, body);
    const glm::vec3 front = glm::vec3(bodyModel * glm::vec4(0, 0, -0.5f, 1));
    // The keyhole belongs to the front, the model's -Z side, so a lock seen from behind ends here.
    // A part to be seen from both sides must be drawn before this line.
    if (!canvas.view().Faces(front, MeshCanvas::WorldNormal(bodyModel, {0, 0, -1}))) return;
    // The keyhole sits high on the body: the price pill covers its lower part.
    const glm::mat4 face = glm::translate(model, {0, -0.08f, -0.175f});
    const Color hole{0.12f, 0.1f, 0.16f, body.a};
    std::vector<glm::vec2> circle;
    for (int i = 0; i < 12; ++i) {
        const float a = 2.f * std::numbers::pi_v<float> * i / 12;
        circle.push_back({0.06f * std::cos(a), 0.05f + 0.06f * std::sin(a)});
    }
    canvas.DrawFlat(face, circle, hole);
    canvas.DrawFlat(face, {{-0.025f, 0.05f}, {0.025f, 0.05f}, {0.04f, -0.09f}, {-0.04f, -0.09f}},
                    hole);
}

// A rounded rectangle from low to high, its corners of that radius, in the model's XY plane.
std::vector<glm::vec2> RoundedRectangle(glm::vec2 low, glm::vec2 high, float radius) {
    constexpr int cornerSteps = 5;
    // Corner 0 is the top right one, covering 0 to 90 degrees, and the others follow
    // counter-clockwise, six points each. The straight sides come from joining one corner's last
    // point to the next one's first. The radius must not exceed half the shorter side, or the
    // corners cross.
    const glm::vec2 corners[4] = {{high.x - radius, high.y - radius},
                                  {low.x + radius, high.y - radius},
                                  {low.x + radius, low.y + radius},
                                  {high.x - radius, low.y + radius}};
    std::vector<glm::vec2> outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= cornerSteps; ++step) {
            const float a = std::numbers::pi_v<float> * 0.5f * (corner + step / float(cornerSteps));
            outline.push_back(corners[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    return outline;
}

std::vector<glm::vec2> Circle(glm::vec2 centre, float radius) {
    std::vector<glm::vec2> circle;
    for (int i = 0; i < 16; ++i) {
        const float a = 2.f * std::numbers::pi_v<float> * i / 16;
        circle.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return circle;
}

// A dark pill with the coin at its left, so a price reads on any lock, lit or grey. The text it
// carries is centred on the model's origin, right of the coin.
void DrawPricePill(MeshCanvas& canvas, const Material& material, const glm::mat4& model) {
    const float alpha = canvas.SurfaceColor(material).a;
    const Color pill{GamePalette::pricePill.r, GamePalette::pricePill.g, GamePalette::pricePill.b,
                     GamePalette::pricePill.a * alpha};
    // A radius of half the height, 0.17 of 0.34, makes the ends half circles. The pill reaches
    // further left than right to make room for the coin, which ends at -0.38.
    canvas.DrawFlat(model, RoundedRectangle({-0.66f, -0.17f}, {0.46f, 0.17f}, 0.17f), pill);
    const glm::vec2 coin{-0.5f, 0.f};
    canvas.DrawFlat(model, Circle(coin, 0.12f), {glm::vec3(GamePalette::coinRim), alpha});
    canvas.DrawFlat(model, Circle(coin, 0.09f), {glm::vec3(GamePalette::coinGold), alpha});
}

// A rounded badge in the material's colour behind a short label (a gift's "X2").
void DrawBadge(MeshCanvas& canvas, const Material& material, const glm::mat4& model) {
    const Color color = canvas.SurfaceColor(material);
    // The darker shape is 0.03 larger on each side, so it shows as an even border round the one
    // painted over it.
    canvas.DrawFlat(model, RoundedRectangle({-0.46f, -0.3f}, {0.46f, 0.3f}, 0.14f),
                    {glm::vec3(color) * 0.6f, color.a});
    canvas.DrawFlat(model, RoundedRectangle({-0.43f, -0.27f}, {0.43f, 0.27f}, 0.12f), color);
}

void DrawLauncher(MeshCanvas& canvas, const Material& material, const glm::mat4& model) {
    const Color body = canvas.SurfaceColor(material);
    const Color dark{glm::vec3(body) * 0.55f, body.a};
    canvas.DrawPrism(MeshCanvas::Part(model, {0, -0.4f, 0}, {1.2f, 0.2f, 1.2f}), 16, dark);
    canvas.DrawPrism(MeshCanvas::Part(model, {0, 0.05f, 0}, {0.5f, 0.9f, 0.5f}), 16, body);
    canvas.DrawPrism(MeshCanvas::Part(model, {0, 0.5f, 0}, {0.62f, 0.12f, 0.62f}), 16, dark);
}

}  // namespace

void GameMeshes::AddTo(MeshRegistry& meshes) {
    meshes.Add(giftBox, DrawGiftBox);
    meshes.Add(lock, DrawLock);
    meshes.Add(launcher, DrawLauncher);
    meshes.Add(pricePill, DrawPricePill);
    meshes.Add(badge, DrawBadge);
}
