#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

// The shapes the render backend draws itself.
enum class MeshShape { Cube, Sphere, Quad };

// Draws its object's shape with its material. Disabling the component hides the shape only.
class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Cube;
    // A mesh registered with the world's mesh registry, drawn in place of the shape; a name
    // nobody registered draws nothing.
    std::string mesh;
    Material material;
};
