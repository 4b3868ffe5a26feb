/*
 * Turns a mesh, its material and its model matrix into flat-coloured polygons, outlines and ball
 * sprites, projected on the CPU and handed to the geometry batch. Draw either calls the painter
 * registered under the mesh's name or picks a built-in shape. Each built-in shape projects its
 * points through the frame's view, and one that cannot be projected drops the whole shape before
 * anything is added. Solids leave out faces turned away from the view and nothing is sorted here,
 * so what overlaps on screen depends on the order of the calls.
 */
#include "platform/render/sdl/MeshPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/render/BoardTexture.h"
#include "platform/render/sdl/SpriteSheet.h"

namespace {

// Corner i of the unit box has x = bit 0, y = bit 1, z = bit 2.
constexpr std::array<std::array<int, 4>, 6> boxFaces{
    {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
// Same order as boxFaces: face 0 uses corners 0, 2, 6 and 4, all with bit 0 clear, so it lies at x
// = -0.5 and its normal is -x. Reordering one table means reordering the other.
constexpr std::array<glm::vec3, 6> boxNormals{
    {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}}};

// Corner 5 is binary 101, which gives (0.5, -0.5, 0.5).
glm::vec3 BoxCorner(int i) {
    return {(i & 1) - 0.5f, ((i >> 1) & 1) - 0.5f, ((i >> 2) & 1) - 0.5f};
}

}  // namespace

Color MeshPainter::SurfaceColor(const Material& material) const {
    return texture.SurfaceColor(material);
}

void MeshPainter::Draw(const MeshRenderer& mesh, const glm::mat4& model, const FrameView& view) {
    // The address is kept, not a copy: the view must outlive whatever reads it through current.
    // Registered painters are not passed the view as an argument.
    current = &view;
    const Material& material = mesh.material;
    if (!mesh.mesh.empty()) {
        // A name with no registered painter draws nothing; it does not fall back to the shape.
        if (const MeshRegistry::Painter* painter = registry.Find(mesh.mesh))
            (*painter)(*this, material, model);
        return;
    }
    switch (mesh.shape) {
        case MeshShape::Cube:
            DrawCube(material, model, view);
            break;
        case MeshShape::Sphere:
            DrawSphere(material, model, view);
            break;
        case MeshShape::Quad:
            DrawQuad(material, model, view);
            break;
    }
}

void MeshPainter::DrawBox(const glm::mat4& model, const Color& color, const FrameView& view,
                          float glassy) {
    glm::vec3 world[8];
    glm::vec2 screen[8];
    for (int i = 0; i < 8; ++i) {
        world[i] = glm::vec3(model * glm::vec4(BoxCorner(i), 1.f));
        if (!view.Project(world[i], screen[i])) return;
    }
    FlatTiles::Face faces[6];
    Color shades[6];
    int count = 0;
    for (int f = 0; f < 6; ++f) {
        const auto& face = boxFaces[f];
        const glm::vec3 center =
            (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) * 0.25f;
        const glm::vec3 normal = WorldNormal(model, boxNormals[f]);
        // The visible faces of a convex box never overlap on screen, so they need no sorting among
        // themselves.
        if (!view.Faces(center, normal)) continue;
        // One colour a face: SDL's software renderer fills a flat triangle several times faster
        // than a shaded one.
        shades[count] = Shade(color, normal, glassy);
        faces[count] = {{screen[face[0]], screen[face[1]], screen[face[2]], screen[face[3]]},
                        ToSdlColor(shades[count])};
        ++count;
    }
    // A refusal has drawn nothing, so the same faces can go in as ordinary quads without doubling.
    if (!batch.AddOpaqueFaces(faces, count)) {
        batch.Use(nullptr);
        for (int f = 0; f < count; ++f) {
            const Color colors[4] = {shades[f], shades[f], shades[f], shades[f]};
            batch.AddQuad(faces[f].corners, colors);
        }
    }
    // The edges go in after the faces because the batch draws in submission order.
    if (glassy > 0.f) DrawGlassEdges(world, screen, glassy, view);
}

void MeshPainter::DrawGlassEdges(const glm::vec3 (&world)[8], const glm::vec2 (&screen)[8],
                                 float glassy, const FrameView& view) {
    // Light catching the edges is what reads as glass; only edges of faces we see get it.
    const Color edge{1.f, 1.f, 1.f, 0.8f * glassy};
    // Corners 0 and 7 are diagonal opposites, so their midpoint is the centre of the box.
    const glm::vec3 middle = (world[0] + world[7]) * 0.5f;
    for (const auto& face : boxFaces) {
        const glm::vec3 a = world[face[0]], b = world[face[1]], c = world[face[2]];
        glm::vec3 normal = glm::cross(b - a, c - a);
        const glm::vec3 centre = (a + c) * 0.5f;
        // The corner lists do not all wind the same way, so the cross product may point inward.
        // For face 0 of an untransformed box it gives +x while the face lies on the -x side; the
        // dot product is negative and the normal is flipped.
        if (glm::dot(normal, centre - middle) < 0.f) normal = -normal;
        if (!view.Faces(centre, normal)) continue;
        batch.AddPolyline(
            {screen[face[0]], screen[face[1]], screen[face[2]], screen[face[3]], screen[face[0]]},
            edge);
    }
}

void MeshPainter::DrawCube(const Material& material, const glm::mat4& model,
                           const FrameView& view) {
    const float glassy =
        material.useBoardTexture ? BoardTexture::OpenedAmount(material.textureOffset.y) : 0.f;
    DrawBox(model, SurfaceColor(material), view, glassy * material.saturation);
}

bool MeshPainter::PlaceSphere(const Material& material, const glm::mat4& model,
                              const FrameView& view, SpritePlace& place) const {
    const glm::vec3 center{model[3]};
    glm::vec2 pixel;
    if (!view.Project(center, pixel)) return false;
    // The unit sphere has radius 0.5 and the scale is read from the x column alone, so the model
    // is taken to scale evenly: a scale of 2 gives radius 1.
    const float worldRadius = 0.5f * glm::length(glm::vec3(model[0]));
    const bool glowing = material.glow > 0.f;
    // The glowing sprite is enlarged so that the ball inside it, not its halo, matches the
    // sphere's radius.
    const float spriteRadius = glowing ? worldRadius / SpriteSheet::glowingBallRadius : worldRadius;
    // Radius 0.5 at depth 10 with a focal length of 800 pixels gives 40 pixels. Depth is held at
    // the near plane or beyond, which bounds the division.
    const float radius =
        spriteRadius * view.focalPixels / std::max(view.Depth(center), view.nearPlane);
    if (radius < 0.3f) return false;
    place.sprite = glowing ? SpriteSheet::Sprite::GlowingBall : SpriteSheet::Sprite::Ball;
    // Whole pixels, at the size the sprite was drawn for: SDL then blits it without scaling.
    place.size = std::clamp(static_cast<int>(std::lround(radius * 2.f)), 1, SpriteSheet::maxSize);
    // With the centre at 100.3 and a size of 81, the left edge is 59.8, rounded to 60.
    place.origin = glm::round(pixel - glm::vec2(place.size * 0.5f));
    return true;
}

// Tells where a mesh will land without drawing it. False means the box is not known in advance, as
// for anything but an unnamed sphere. It shares PlaceSphere with DrawSphere, so both agree on the
// pixels.
bool MeshPainter::BoxBeforeDrawing(const MeshRenderer& mesh, const glm::mat4& model,
                                   const FrameView& view, glm::vec4& box) const {
    if (!mesh.mesh.empty() || mesh.shape != MeshShape::Sphere) return false;
    SpritePlace place;
    if (!PlaceSphere(mesh.material, model, view, place)) {
        box = {0.f, 0.f, -1.f, -1.f};  // nothing drawn
        return true;
    }
    const float size = static_cast<float>(place.size);
    box = {place.origin.x, place.origin.y, place.origin.x + size, place.origin.y + size};
    return true;
}

void MeshPainter::DrawSphere(const Material& material, const glm::mat4& model,
                             const FrameView& view) {
    SpritePlace place;
    if (!PlaceSphere(material, model, view, place)) return;
    const float size = static_cast<float>(place.size);
    const SDL_FRect target{place.origin.x, place.origin.y, size, size};
    batch.AddSprite(sprites, place.sprite, place.size, target, SurfaceColor(material));
}

// The points lie in the model's z = 0 plane and must go around a convex outline, as they are
// filled as a fan. The colour is used as given, without shading.
void MeshPainter::DrawFlat(const glm::mat4& model, const std::vector<glm::vec2>& local,
                           const Color& color, const FrameView& view) {
    std::vector<glm::vec2> screen(local.size());
    for (std::size_t i = 0; i < local.size(); ++i)
        if (!view.Project(glm::vec3(model * glm::vec4(local[i], 0.f, 1.f)), screen[i])) return;
    batch.Use(nullptr);
    batch.AddConvexPolygon(screen, color);
}

void MeshPainter::DrawQuad(const Material& material, const glm::mat4& model,
                           const FrameView& view) {
    DrawFlat(model, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
             SurfaceColor(material), view);
}

void MeshPainter::DrawPrism(const glm::mat4& model, int sides, const Color& color,
                            const FrameView& view) {
    // A cylinder of radius 0.5 from y = -0.5 to 0.5, as a prism of that many sides.
    std::vector<glm::vec3> bottom(sides), top(sides);
    std::vector<glm::vec2> bottomPx(sides), topPx(sides);
    for (int i = 0; i < sides; ++i) {
        const float a = 2.f * std::numbers::pi_v<float> * i / sides;
        const glm::vec3 ring{0.5f * std::cos(a), 0.f, 0.5f * std::sin(a)};
        bottom[i] = glm::vec3(model * glm::vec4(ring + glm::vec3(0, -0.5f, 0), 1));
        top[i] = glm::vec3(model * glm::vec4(ring + glm::vec3(0, 0.5f, 0), 1));
        if (!view.Project(bottom[i], bottomPx[i]) || !view.Project(top[i], topPx[i])) return;
    }
    batch.Use(nullptr);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // The normal is taken halfway along the side: with 4 sides, side 0 spans 0 to 90 degrees
        // and faces 45.
        const float a = 2.f * std::numbers::pi_v<float> * (i + 0.5f) / sides;
        const glm::vec3 normal = WorldNormal(model, {std::cos(a), 0, std::sin(a)});
        if (!view.Faces((bottom[i] + top[j]) * 0.5f, normal)) continue;
        const Color c = Shade(color, normal);
        const glm::vec2 corners[4] = {bottomPx[i], bottomPx[j], topPx[j], topPx[i]};
        const Color colors[4] = {c, c, c, c};
        batch.AddQuad(corners, colors);
    }
    const glm::vec3 up = WorldNormal(model, {0, 1, 0});
    // Both caps can never face the viewer at once, so one is drawn. Reading top[0] requires at
    // least one side.
    const bool topVisible = view.Faces(top[0], up);
    if (topVisible)
        batch.AddConvexPolygon(topPx, Shade(color, up));
    else
        batch.AddConvexPolygon(bottomPx, Shade(color, -up));
}
