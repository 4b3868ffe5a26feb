#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshCanvas.h"

// The meshes a game draws beyond the platform's own cube, sphere and quad, by name: each a painter
// that draws its parts on a MeshCanvas, in the model's frame. A mesh renderer names one in `mesh`.
class MeshRegistry {
public:
    using Painter =
        std::function<void(MeshCanvas& canvas, const Material& material, const glm::mat4& model)>;

    // A name given again replaces the earlier painter.
    void Add(std::string name, Painter painter);
    // How many painters were added so far: what was drawn with the registry may look otherwise
    // once this changes.
    int changes() const { return additions; }
    // Null for a name nobody registered.
    const Painter* Find(std::string_view name) const;

private:
    std::map<std::string, Painter, std::less<>> painters;
    int additions = 0;
};
