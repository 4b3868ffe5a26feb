#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

// The shapes the game draws; the render backend knows how each looks.
enum class MeshShape { Cube, Sphere, GiftBox, Lock, Launcher, Quad };

// Draws its object's shape with its material. Disabling the component hides the shape only.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Cube;
    Material material;
};
