/*
 * Renders one world before and after a painter is added under the mesh name its MeshRenderer
 * carries. The RenderSystem is built before the registration and kept, so the name has to be
 * looked up while rendering, not when the renderer is made.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/sdl/RenderSystem.h"

namespace {

TEST(RenderMeshRegistry, ANamedMeshIsDrawnByItsPainterAndOneNobodyRegisteredNotAtAll) {
    World world;
    world.CreateObject("Main Camera").AddComponent<Camera>();
    GameObject& badge = world.CreateObject("Badge");
    badge.transform().localPosition = {0.f, 0.f, 5.f};
    auto& mesh = badge.AddComponent<MeshRenderer>();
    mesh.mesh = "Badge";
    mesh.material.color = ColorFromHex(0x3BD16F);
    RenderSystem render(world, {64, 64});

    render.Render();
    EXPECT_EQ(render.stats().triangles, 0);

    // The painter captures this counter and the mesh by reference, so both must still exist when
    // the second Render calls it.
    int drawn = 0;
    world.meshes.Add("Badge",
                     [&](MeshCanvas& canvas, const Material& material, const glm::mat4& model) {
                         ++drawn;
                         EXPECT_EQ(canvas.SurfaceColor(material), mesh.material.color);
                         canvas.DrawBox(model, canvas.SurfaceColor(material));
                     });
    render.Render();
    EXPECT_EQ(drawn, 1);
    EXPECT_GT(render.stats().triangles, 0);
}

}  // namespace
